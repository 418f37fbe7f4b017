#!/usr/bin/env python3
"""Puts the compiled program (one script with the WebAssembly inside) into the page template,
giving one self-contained HTML file."""
import sys

template_path, script_path, out_path = sys.argv[1:4]
with open(template_path, encoding="utf-8") as f:
    template = f.read()
with open(script_path, encoding="utf-8") as f:
    script = f.read()
marker = "/*WAKUWAKU_PROGRAM*/"
if template.count(marker) != 1:
    sys.exit(f"{template_path}: expected the marker {marker} exactly once")
# Inside a script element the text "</script" would end it early.
script = script.replace("</script", "<\\/script")
with open(out_path, "w", encoding="utf-8") as f:
    f.write(template.replace(marker, script))
