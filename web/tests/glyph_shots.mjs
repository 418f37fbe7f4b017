// Drawn texts of the page as shown, compared with their expected pictures in web/tests/labels/
// (a picture that differs is written beside as NAME.new.png for a look).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { readPng } from './session.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);

// A PNG held in memory as RGB bytes.
function pixelsOf(png) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'wakuwaku-labels-'));
  try {
    const file = path.join(work, 'shot.png');
    fs.writeFileSync(file, png);
    return readPng(file);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// The drawn text of `selector` as shown, against its expected picture; and drawn in two colours
// only (the glyphs' and the ground's: no smoothed system font).
export async function compare(page, selector, name) {
  // The box as the browser puts it on whole pixels (the page centres things at fractions).
  const box = await page.locator(selector).boundingBox();
  const clip = { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width),
                 height: Math.round(box.height) };
  const shot = await page.screenshot({ clip });
  const expectedFile = path.join(here, 'labels', `${name}.png`);
  const size = (png) => [png.readUInt32BE(16), png.readUInt32BE(20)];
  const pixels = pixelsOf(shot);
  const colours = new Set();
  for (let i = 0; i < pixels.length; i += 3) {
    colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  }
  assert.equal(colours.size, 2, `${name}: ${colours.size} colours`);
  const expected = fs.existsSync(expectedFile) ? fs.readFileSync(expectedFile) : null;
  const same = expected && String(size(expected)) === String(size(shot)) &&
               pixelsOf(expected).equals(pixels);
  if (!same) fs.writeFileSync(expectedFile.replace(/\.png$/, '.new.png'), shot);
  assert.ok(same, `${name}: the drawn text differs from ${expectedFile} (see ${name}.new.png)`);
}
