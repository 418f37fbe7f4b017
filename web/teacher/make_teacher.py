#!/usr/bin/env python3
"""Writes the teacher's page: web/teacher/teacher.html with the program's words for it (from the
page's texts, made from the text catalogue by the native build) and qrcode-generator's script
(npm, the version pinned in web/teacher/package-lock.json) put in at their markers.

  make_teacher.py OUT TEMPLATE PAGE_TEXTS QRCODE_JS"""
import json
import os
import sys

if len(sys.argv) != 5:
    sys.exit(__doc__)
out, template_path, texts_path, qrcode_path = sys.argv[1:]


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


template = read(template_path)
page_texts = json.loads(read(texts_path))
words = {
    "codes": page_texts["codes"],
    "texts": {code: {name: text for name, text in texts.items() if name.startswith("teacher_")}
              for code, texts in page_texts["texts"].items()},
}
qrcode = read(qrcode_path)
for marker, text in (("/*WAKUWAKU_QRCODE*/", qrcode),
                     ("/*WAKUWAKU_WORDS*/null", json.dumps(words, ensure_ascii=False))):
    if template.count(marker) != 1:
        sys.exit(f"{template_path}: expected the marker {marker} exactly once")
    # No "</script" may stand inside a script element.
    template = template.replace(marker, text.replace("</", "<\\/"))
with open(out + ".part", "w", encoding="utf-8") as f:
    f.write(template)
os.replace(out + ".part", out)
