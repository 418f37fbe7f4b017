#!/usr/bin/env python3
"""Writes the installable web app: a folder for any static web server, with the page, a web app
manifest, the icons and a service worker that keeps all of it on the device, so that after the
first visit the app starts with no network at all (from the home screen, too).

  make_site.py PAGE ICON256 ICON512 ICON192 MASKABLE512 OUT_DIR [TEACHER_PAGE]

The page is the one-file page with the app's head put in at its marker: the manifest, the icons
and the worker's registration (in ASCII, as the rest of the page: see make_page.py). The worker
names its store by a digest of every file it stores, so a changed build gives a changed worker;
the browser sees that at the next visit while online, and the new worker stores the new files and
drops the old ones."""
import hashlib
import html
import json
import os
import sys

if len(sys.argv) not in (7, 8):
    sys.exit(__doc__)
page_path, icon256_path, icon512_path, icon192_path, maskable_path, out_dir = sys.argv[1:7]
# The teacher's page, stored with the app so that it works offline too.
teacher_path = sys.argv[7] if len(sys.argv) == 8 else None

with open(page_path, encoding="utf-8") as f:
    page_text = f.read()
# The app's name and description are the page's own words (the program's text catalogue, put
# into the page when it was built), in the first of its languages, Japanese.
WORDS_AT = "var wakuwakuPage = "
if page_text.count(WORDS_AT) != 1:
    sys.exit(f"{page_path}: the page's words are missing")
page_words, _ = json.JSONDecoder().raw_decode(page_text, page_text.index(WORDS_AT) + len(WORDS_AT))
first_language = page_words["codes"][0]
words = page_words["texts"][first_language]

MARKER = "<!--WAKUWAKU_APP_HEAD-->"
APP_HEAD = """<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" type="image/png" sizes="256x256" href="icon-256.png">
<link rel="apple-touch-icon" href="icon-256.png">
<meta name="apple-mobile-web-app-capable" content="yes">
<meta name="mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-title" content="TITLE">
<meta name="theme-color" content="#000000">
<script>
  // The worker that keeps the app on the device; registered once the page has loaded, so that
  // it does not slow the start. Where it cannot be, the line under the screen says so once (the
  // app still runs, only not without a network).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        var status = document.getElementById('status');
        if (window.console) console.warn('service worker: ' + e);
        if (status && !status.textContent) status.textContent = wakuwakuPage.words.offline_failed;
      });
    });
  }
</script>"""

MANIFEST = {
    # The app's identity, whatever its start address becomes.
    "id": "./",
    "name": words["title"],
    "short_name": words["title"],
    "description": words["app_description"],
    "lang": first_language,
    "start_url": "./",
    "scope": "./",
    "display": "fullscreen",
    "orientation": "landscape",
    "background_color": "#000000",
    "theme_color": "#000000",
    "icons": [
        {"src": "icon-256.png", "sizes": "256x256", "type": "image/png", "purpose": "any"},
        {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
        {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": "icon-maskable-512.png", "sizes": "512x512", "type": "image/png",
         "purpose": "maskable"},
    ],
}

WORKER = """// The app's service worker (written by web/make_site.py): stores every file of the app on the
// first visit and answers from the store from then on, with or without a network.
'use strict';
var store = 'wakuwaku-parabola-VERSION';
var files = FILES;
self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(store).then(function (cache) {
    // Past the browser's HTTP cache: the files of exactly this version.
    return cache.addAll(files.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) {
      return n.indexOf('wakuwaku-parabola-') === 0 && n !== store;
    }).map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(store).then(function (cache) {
    // A stored page by its own name (teacher.html), else the app's page whatever its address in
    // the app's folder ('./', './index.html?lang=en').
    return cache.match(request, { ignoreSearch: true }).then(function (stored) {
      if (stored || request.mode !== 'navigate') return stored;
      return cache.match('./', { ignoreSearch: true });
    }).then(function (stored) {
      return stored || fetch(request);
    });
  }));
});
"""


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(name, data):
    # Written beside and then renamed: a server never hands out half a file.
    path = os.path.join(out_dir, name)
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def ascii_markup(text):
    # The head in ASCII too, as the rest of the page (see make_page.py).
    return "".join(c if ord(c) < 0x80 else f"&#x{ord(c):x};" for c in text)


page = read(page_path).decode("utf-8")
if page.count(MARKER) != 1:
    sys.exit(f"{page_path}: expected the marker {MARKER} exactly once")
contents = {
    "index.html": page.replace(MARKER,
                               APP_HEAD.replace("TITLE", ascii_markup(html.escape(words["title"]))))
    .encode("utf-8"),
    "manifest.webmanifest": (json.dumps(MANIFEST, ensure_ascii=False, indent=2) + "\n").encode(),
    "icon-256.png": read(icon256_path),
    "icon-512.png": read(icon512_path),
    "icon-192.png": read(icon192_path),
    "icon-maskable-512.png": read(maskable_path),
}
if teacher_path is not None:
    contents["teacher.html"] = read(teacher_path)
digest = hashlib.sha256()
for name in sorted(contents):
    digest.update(name.encode() + b"\0" + contents[name] + b"\0")
stored = ["./"] + sorted(contents)
worker = WORKER.replace("VERSION", digest.hexdigest()[:16]).replace("FILES", json.dumps(stored))
os.makedirs(out_dir, exist_ok=True)
for name, data in contents.items():
    write(name, data)
write("sw.js", worker.encode())
