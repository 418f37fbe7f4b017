#!/usr/bin/env python3
"""Puts the compiled program into the page template, giving one self-contained HTML file.

  make_page.py TEMPLATE SCRIPT OUT [--wasm WASM] [--inflate JS] [--first-frame PICTURES]
               [--page-texts JS] [--glyphs JS --labels JS] [--licence "NAME=LICENCE_FILE"]...

The WebAssembly goes into the page deflated (zlib format) and as base64 text in an element of its
own, which the browser takes as data rather than JavaScript: a page loads markedly faster that way
than with the binary inside the script as one long string (what Emscripten's single-file output
does), and the browser reads less than half as much. The page unpacks it with the browser's own
DecompressionStream, or with the script given by --inflate where a browser has none.

--first-frame gives the start screen in every language as run-length pictures (web/tools/firstframe),
of which the page draws the one of its language at once while the program is still loading;
--page-texts the page's own words in every language, from the program's text catalogue
(web/tools/firstframe/page_texts.cpp).

--glyphs gives the glyphs of the page's own texts (web/tools/pageglyphs) and --labels the script that
draws its buttons and notices with them.

--licence puts the licence of a piece of someone else's code that the page holds into the
page's licence notice, a comment at its top.

The page is written in ASCII alone, every other character as an escape (a character reference in
the HTML and its comments, \\u in the scripts, a CSS escape in the style sheet): the browser then
keeps the whole document as 8-bit text, which it decodes and parses markedly faster than text
with even one character beyond Latin-1 in it (Chromium decodes this page in a third of the
time). The document the browser builds from it is the same."""
import argparse
import base64
import json
import re
import sys
import zlib

parser = argparse.ArgumentParser(usage=__doc__)
parser.add_argument("template")
parser.add_argument("script")
parser.add_argument("out")
parser.add_argument("--wasm")
parser.add_argument("--inflate")
parser.add_argument("--first-frame")
parser.add_argument("--page-texts")
parser.add_argument("--glyphs")
parser.add_argument("--labels")
parser.add_argument("--licence", action="append", default=[])
args = parser.parse_args()


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


page = read_text(args.template)


def put(page, marker, text):
    if page.count(marker) != 1:
        sys.exit(f"{args.template}: expected the marker {marker} exactly once")
    return page.replace(marker, text)


def script_text(text):
    # Inside a script element the text "</script" would end it early.
    return text.replace("</script", "<\\/script")


page = put(page, "/*WAKUWAKU_PROGRAM*/", script_text(read_text(args.script)))
if args.wasm is not None:
    wasm = read_bytes(args.wasm)
    page = put(page, "WAKUWAKU_WASM_SIZE", str(len(wasm)))
    page = put(page, "WAKUWAKU_WASM_BASE64", base64.b64encode(zlib.compress(wasm, 9)).decode())
if args.inflate is not None:
    page = put(page, "/*WAKUWAKU_INFLATE*/", script_text(read_text(args.inflate)))
for marker, path in (("/*WAKUWAKU_GLYPHS*/", args.glyphs), ("/*WAKUWAKU_LABELS*/", args.labels)):
    if path is not None:
        page = put(page, marker, script_text(read_text(path)))


def ascii_script(text):
    # \u escapes mean the same in a string, a template, a regular expression, a name or a
    # comment, except right after a backslash (a character escaped that way is itself).
    if re.search(r"\\[^\x00-\x7f]", text):
        sys.exit(f"{args.template}: a script has a backslash before a non-ASCII character")
    return re.sub(r"[^\x00-\x7f]",
                  lambda m: "".join(f"\\u{unit:04x}" for unit in utf16_units(m.group(0))), text)


def utf16_units(character):
    data = character.encode("utf-16-be")
    return [int.from_bytes(data[i:i + 2], "big") for i in range(0, len(data), 2)]


def ascii_markup(text):
    return re.sub(r"[^\x00-\x7f]", lambda m: f"&#x{ord(m.group(0)):x};", text)


def ascii_style(text):
    return re.sub(r"[^\x00-\x7f]", lambda m: f"\\{ord(m.group(0)):x} ", text)


def ascii_page(page):
    # Scripts and the style sheet are raw text (no character references there); the rest is
    # markup. A script's text holds no "</script" (see script_text).
    out = []
    at = 0
    for element in re.finditer(r"(<script\b[^>]*>)(.*?)(</script>)|(<style\b[^>]*>)(.*?)(</style>)",
                               page, re.S):
        out.append(ascii_markup(page[at:element.start()]))
        if element.group(1) is not None:
            out.append(ascii_markup(element.group(1)) + ascii_script(element.group(2)) +
                       element.group(3))
        else:
            out.append(ascii_markup(element.group(4)) + ascii_style(element.group(5)) +
                       element.group(6))
        at = element.end()
    out.append(ascii_markup(page[at:]))
    return "".join(out)


if args.first_frame is not None:
    frames = read_text(args.first_frame).strip()
    if not frames.startswith("{") or not frames.endswith("}"):
        sys.exit(f"{args.first_frame}: not the start-screen pictures (web/tools/firstframe)")
    page = put(page, "/*WAKUWAKU_FIRST_FRAMES*/", frames)
# The program's name in the licence notice is the page's own word for it, in Japanese.
name = "wakuwaku-parabola"
if args.page_texts is not None:
    words = read_text(args.page_texts).strip()
    page = put(page, "/*WAKUWAKU_PAGE_TEXTS*/", script_text(words))
    page_words = json.loads(words)
    name = page_words["texts"][page_words["codes"][0]]["title"] + " (wakuwaku-parabola)"
notice = [name + ". Besides our own code this page holds:"]
for entry in args.licence:
    name, _, path = entry.partition("=")
    if not path:
        sys.exit(f"--licence {entry}: expected NAME=FILE")
    notice += ["", "== " + name + " ==", read_text(path).strip()]
# Inside a comment the text "--" is not allowed. A page with no notice (the benchmark's bare
# page) holds nothing of anyone else's.
if args.licence or "<!--WAKUWAKU_LICENCES-->" in page:
    page = put(page, "<!--WAKUWAKU_LICENCES-->",
               "<!--\n" + "\n".join(notice).replace("--", "- -") + "\n-->")
with open(args.out, "w", encoding="ascii") as f:
    f.write(ascii_page(page))
