// The static memory that a WebAssembly binary's active data segments lay out, from address
// 1024 (emscripten's first static address) on: what the plain-JavaScript build of the same
// program loads as its memory initializer. Runs in the page and in node (assemble-page.js).
function wasmDataImage(binary) {
  const bytes = binary instanceof Uint8Array ? binary : new Uint8Array(binary);
  let at = 8; // after the magic number and version
  const leb = () => {
    let value = 0;
    let shift = 0;
    for (;;) {
      const byte = bytes[at++];
      value += (byte & 0x7f) * 2 ** shift;
      shift += 7;
      if (byte < 0x80) return value;
    }
  };
  const segments = [];
  let top = 0;
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    if (id === 11) {
      for (let count = leb(); count > 0; --count) {
        // Only active segments of memory 0 at a constant address: i32.const N, end.
        if (leb() !== 0 || bytes[at++] !== 0x41) throw new Error('unexpected data segment');
        const address = leb();
        if (bytes[at++] !== 0x0b) throw new Error('unexpected data segment');
        const length = leb();
        segments.push([address - 1024, bytes.subarray(at, at + length)]);
        top = Math.max(top, address - 1024 + length);
        at += length;
      }
    }
    at = end;
  }
  const image = new Uint8Array(top);
  for (const [offset, data] of segments) image.set(data, offset);
  return typeof Buffer === 'function' ? Buffer.from(image) : image;
}

if (typeof module === 'object') module.exports = { wasmDataImage };
