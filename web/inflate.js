// Unpacks deflated data (RFC 1951) into a buffer of the known size: the page's program where the
// browser has no DecompressionStream of its own. A damaged input throws an Error saying so.
function inflateRaw(input, size) {
  var out = new Uint8Array(size);
  var at = 0;
  var bitBuffer = 0;
  var bitCount = 0;
  var written = 0;
  function fail(why) {
    throw new Error('the packed program is damaged (' + why + ')');
  }
  // Bytes past the end read as zero so that a table look-up may peek there; using any of
  // those bits is a fault.
  function need(n) {
    while (bitCount < n) {
      if (at < input.length) bitBuffer |= input[at] << bitCount;
      at++;
      bitCount += 8;
    }
  }
  function used() {
    if (at * 8 - bitCount > input.length * 8) fail('it ends early');
  }
  function bits(n) {
    need(n);
    var value = bitBuffer & ((1 << n) - 1);
    bitBuffer >>>= n;
    bitCount -= n;
    used();
    return value;
  }
  // A canonical Huffman code as one look-up table over its longest code length: entry =
  // symbol * 16 + code length (0 where no code lies).
  function table(lengths) {
    var count = new Uint16Array(16);
    var longest = 0;
    for (var i = 0; i < lengths.length; ++i) {
      count[lengths[i]]++;
      if (lengths[i] > longest) longest = lengths[i];
    }
    count[0] = 0;
    var next = new Uint16Array(16);
    var code = 0;
    for (var b = 1; b < 16; ++b) {
      code = (code + count[b - 1]) << 1;
      next[b] = code;
    }
    if (longest === 0) longest = 1;
    var entries = new Int32Array(1 << longest);
    for (var symbol = 0; symbol < lengths.length; ++symbol) {
      var length = lengths[symbol];
      if (!length) continue;
      var c = next[length]++;
      var reversed = 0;
      for (var k = 0; k < length; ++k) {
        reversed = (reversed << 1) | (c & 1);
        c >>= 1;
      }
      for (var j = reversed; j < entries.length; j += 1 << length) {
        entries[j] = (symbol << 4) | length;
      }
    }
    return { entries: entries, bits: longest, mask: (1 << longest) - 1 };
  }
  function decode(t) {
    need(t.bits);
    var entry = t.entries[bitBuffer & t.mask];
    var length = entry & 15;
    if (!length) fail('a code that no table holds');
    bitBuffer >>>= length;
    bitCount -= length;
    used();
    return entry >> 4;
  }
  var lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59,
                    67, 83, 99, 115, 131, 163, 195, 227, 258];
  var lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5,
                     5, 5, 5, 0];
  var distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385,
                      513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385,
                      24577];
  var distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10,
                       10, 11, 11, 12, 12, 13, 13];
  var order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  var fixedLiterals = null;
  var fixedDistances = null;
  var last = 0;
  while (!last) {
    last = bits(1);
    var type = bits(2);
    var literals;
    var distances;
    if (type === 0) {
      // Stored: from the next whole byte, a length, its complement and the bytes.
      var spare = bitCount & 7;
      bitBuffer >>>= spare;
      bitCount -= spare;
      at -= bitCount >> 3;
      bitBuffer = 0;
      bitCount = 0;
      if (at + 4 > input.length) fail('it ends early');
      var stored = input[at] | (input[at + 1] << 8);
      if ((stored ^ (input[at + 2] | (input[at + 3] << 8))) !== 0xffff) fail('a stored length');
      at += 4;
      if (at + stored > input.length || written + stored > size) fail('a stored block');
      out.set(input.subarray(at, at + stored), written);
      at += stored;
      written += stored;
      continue;
    } else if (type === 1) {
      if (!fixedLiterals) {
        var fixed = new Uint8Array(288);
        for (var f = 0; f < 288; ++f) fixed[f] = f < 144 ? 8 : f < 256 ? 9 : f < 280 ? 7 : 8;
        fixedLiterals = table(fixed);
        fixedDistances = table(new Uint8Array(30).fill(5));
      }
      literals = fixedLiterals;
      distances = fixedDistances;
    } else if (type === 2) {
      var literalCount = bits(5) + 257;
      var distanceCount = bits(5) + 1;
      var codeCount = bits(4) + 4;
      var codeLengths = new Uint8Array(19);
      for (var o = 0; o < codeCount; ++o) codeLengths[order[o]] = bits(3);
      var codes = table(codeLengths);
      var lengths = new Uint8Array(literalCount + distanceCount);
      for (var n = 0; n < lengths.length;) {
        var symbol = decode(codes);
        if (symbol < 16) {
          lengths[n++] = symbol;
          continue;
        }
        var repeat;
        var value = 0;
        if (symbol === 16) {
          if (n === 0) fail('a repeat with nothing before it');
          value = lengths[n - 1];
          repeat = 3 + bits(2);
        } else if (symbol === 17) {
          repeat = 3 + bits(3);
        } else {
          repeat = 11 + bits(7);
        }
        if (n + repeat > lengths.length) fail('too many code lengths');
        while (repeat--) lengths[n++] = value;
      }
      literals = table(lengths.subarray(0, literalCount));
      distances = table(lengths.subarray(literalCount));
    } else {
      fail('a block of an unknown kind');
    }
    // The hot loop, with the bit reader kept in local variables.
    var le = literals.entries;
    var lm = literals.mask;
    var lb = literals.bits;
    var de = distances.entries;
    var dm = distances.mask;
    var db = distances.bits;
    var buffer = bitBuffer;
    var count = bitCount;
    var p = at;
    var w = written;
    var end = input.length;
    for (;;) {
      while (count < lb) {
        if (p < end) buffer |= input[p] << count;
        p++;
        count += 8;
      }
      var e = le[buffer & lm];
      var len = e & 15;
      if (!len) fail('a code that no table holds');
      buffer >>>= len;
      count -= len;
      var s = e >> 4;
      if (s < 256) {
        if (w >= size) fail('more than expected');
        out[w++] = s;
        continue;
      }
      if (s === 256) break;
      s -= 257;
      if (s >= 29) fail('a length code');
      var extra = lengthExtra[s];
      while (count < 24) {
        if (p < end) buffer |= input[p] << count;
        p++;
        count += 8;
      }
      var copy = lengthBase[s] + (buffer & ((1 << extra) - 1));
      buffer >>>= extra;
      count -= extra;
      var de2 = de[buffer & dm];
      var dlen = de2 & 15;
      if (!dlen) fail('a code that no table holds');
      buffer >>>= dlen;
      count -= dlen;
      var d = de2 >> 4;
      if (d >= 30) fail('a distance code');
      extra = distanceExtra[d];
      while (count < extra) {
        if (p < end) buffer |= input[p] << count;
        p++;
        count += 8;
      }
      var distance = distanceBase[d] + (buffer & ((1 << extra) - 1));
      buffer >>>= extra;
      count -= extra;
      if (distance > w) fail('a distance before the start');
      if (w + copy > size) fail('more than expected');
      if (p * 8 - count > end * 8) fail('it ends early');
      for (var from = w - distance; copy--;) out[w++] = out[from++];
    }
    bitBuffer = buffer;
    bitCount = count;
    at = p;
    written = w;
    used();
  }
  if (written !== size) fail('shorter than expected');
  return out;
}

// Unpacks zlib data (RFC 1950): the two-byte header, the deflated data and the Adler-32 sum of
// what it unpacks to, which is checked.
function wakuwakuInflate(input, size) {
  if (input.length < 6 || (input[0] & 15) !== 8 || ((input[0] << 8) | input[1]) % 31 !== 0 ||
      (input[1] & 32) !== 0) {
    throw new Error('the packed program is damaged (not zlib data)');
  }
  var out = inflateRaw(input.subarray(2, input.length - 4), size);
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
  if (((b << 16) | a) >>> 0 !== sum) throw new Error('the packed program is damaged (its sum)');
  return out;
}
