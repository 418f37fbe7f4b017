#!/usr/bin/env python3
"""Puts the compiled program into the page template, giving one self-contained HTML file.

  make_page.py TEMPLATE SCRIPT [WASM] OUT

The WebAssembly goes into the page as base64 text in an element of its own, which the browser
takes as data rather than JavaScript: a page loads markedly faster that way than with the
binary inside the script as one long string (what Emscripten's single-file output does)."""
import base64
import sys

args = sys.argv[1:]
if len(args) not in (3, 4):
    sys.exit(__doc__)
template_path, script_path = args[0], args[1]
wasm_path = args[2] if len(args) == 4 else None
out_path = args[-1]
with open(template_path, encoding="utf-8") as f:
    page = f.read()
with open(script_path, encoding="utf-8") as f:
    script = f.read()


def put(page, marker, text):
    if page.count(marker) != 1:
        sys.exit(f"{template_path}: expected the marker {marker} exactly once")
    return page.replace(marker, text)


# Inside a script element the text "</script" would end it early.
page = put(page, "/*WAKUWAKU_PROGRAM*/", script.replace("</script", "<\\/script"))
if wasm_path is not None:
    with open(wasm_path, "rb") as f:
        page = put(page, "WAKUWAKU_WASM_BASE64", base64.b64encode(f.read()).decode("ascii"))
with open(out_path, "w", encoding="utf-8") as f:
    f.write(page)
