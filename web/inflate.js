// The page's program where the browser has no DecompressionStream of its own: zlib data (RFC
// 1950) unpacked by fflate's inflate (bundled before this script as wakuwakuFflate) into a buffer
// of the known size. The Adler-32 sum of what it unpacks to is checked here. A damaged input
// throws an Error saying so.
function wakuwakuInflate(input, size) {
  function fail(why) {
    throw new Error('the packed program is damaged (' + why + ')');
  }
  if (input.length < 6 || (input[0] & 15) !== 8 || ((input[0] << 8) | input[1]) % 31 !== 0 ||
      (input[1] & 32) !== 0) {
    fail('not zlib data');
  }
  // One byte more than expected: data that unpacks to more shows as a full buffer.
  var out;
  try {
    out = wakuwakuFflate.unzlibSync(input, { out: new Uint8Array(size + 1) });
  } catch (e) {
    fail(e && e.message ? e.message : String(e));
  }
  if (out.length > size) fail('more than expected');
  if (out.length < size) fail('shorter than expected');
  var a = 1;
  var b = 0;
  for (var i = 0; i < out.length;) {
    // Sums of up to 5552 bytes fit in a double exactly before the modulo.
    for (var end = Math.min(out.length, i + 5552); i < end; ++i) {
      a += out[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  var n = input.length - 4;
  var sum = ((input[n] << 24) | (input[n + 1] << 16) | (input[n + 2] << 8) | input[n + 3]) >>> 0;
  if (((b << 16) | a) >>> 0 !== sum) fail('its sum');
  return out;
}
