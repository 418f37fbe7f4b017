// The page's unpacker (fflate's inflate and our glue, as the build bundles them), used where a
// browser has no DecompressionStream: everything zlib writes comes back byte for byte, and
// damaged data is refused with a clear error. WAKUWAKU_INFLATER names the bundled script.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import zlib from 'node:zlib';

const source = fs.readFileSync(
  process.env.WAKUWAKU_INFLATER ?? new URL('../../build/web-obj/inflater.js', import.meta.url),
  'utf8');
const inflate = new Function(`${source}\nreturn wakuwakuInflate;`)();

// Data of the kinds a program holds: text, repeats at every distance, noise.
function mixed(size) {
  const out = Buffer.alloc(size);
  let seed = 12345;
  for (let i = 0; i < size; ++i) {
    seed = (seed * 1103515245 + 12345) >>> 0;
    const kind = (i >> 12) % 3;
    out[i] = kind === 0 ? 97 + (i % 26) : kind === 1 ? out[Math.max(0, i - 1 - (seed % 300))] : seed >> 24;
  }
  return out;
}

describe('inflate', () => {
  const inputs = {
    empty: Buffer.alloc(0),
    one_byte: Buffer.from('a'),
    text: Buffer.from('y = ax² + bx + c, '.repeat(500)),
    one_value: Buffer.alloc(300000, 7),
    mixed: mixed(1 << 20),
  };
  const ways = {
    stored: { level: 0 },
    fast: { level: 1 },
    best: { level: 9 },
    fixed_codes: { level: 9, strategy: zlib.constants.Z_FIXED },
    small_blocks: { level: 6, memLevel: 1 },
  };
  for (const [name, data] of Object.entries(inputs)) {
    test(`${name}: every way zlib packs it comes back the same`, () => {
      for (const [way, options] of Object.entries(ways)) {
        const out = inflate(new Uint8Array(zlib.deflateSync(data, options)), data.length);
        assert.ok(Buffer.from(out).equals(data), `${name} packed ${way}`);
      }
    });
  }

  // The page holds fflate's code: its licence is in the notice at the page's top, beside
  // Emscripten's, and the inflater in the page is the one tested here.
  test('the page carries the licences of what it holds and the inflater tested here',
       { skip: process.env.WAKUWAKU_PAGE ? false : 'no page built (WAKUWAKU_PAGE)' }, () => {
    const page = fs.readFileSync(process.env.WAKUWAKU_PAGE, 'utf8');
    const notice = page.match(/^<!DOCTYPE html>\n<!--\n([\s\S]*?)\n-->/);
    assert.ok(notice, 'a licence notice right after the doctype');
    assert.match(notice[1], /== fflate[^\n]*==\nMIT License\n\nCopyright \(c\) \d{4} Arjun Barrett/);
    assert.match(notice[1], /== Emscripten[^\n]*==[\s\S]*Emscripten authors/);
    assert.ok(page.includes(source.trim().split('\n').slice(1, 2)[0]), 'the bundled fflate');
  });

  test('damaged data is refused, never returned', () => {
    const data = mixed(200000);
    const packed = zlib.deflateSync(data, { level: 9 });
    const flipped = Buffer.from(packed);
    flipped[packed.length >> 1] ^= 0x10;
    const badSum = Buffer.from(packed);
    badSum[packed.length - 1] ^= 1;
    const cases = {
      cut_short: [packed.subarray(0, packed.length - 100), data.length],
      a_bit_flipped: [flipped, data.length],
      wrong_sum: [badSum, data.length],
      longer_than_said: [packed, data.length - 1],
      shorter_than_said: [packed, data.length + 1],
      not_zlib: [zlib.deflateRawSync(data), data.length],
      nothing: [Buffer.alloc(0), 0],
    };
    for (const [name, [input, size]] of Object.entries(cases)) {
      assert.throws(() => inflate(new Uint8Array(input), size), /the packed program is damaged/,
                    name);
    }
  });
});
