// Starts the page on the core compiled to WebAssembly, or, where the browser runs no
// WebAssembly (JIT-less hardening turns it off), on the same core compiled to plain JavaScript.
// Both are packed in the page; ?core=wasm or ?core=js forces one.
function webAssemblyRuns() {
  try {
    const empty = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
    return typeof WebAssembly === 'object' &&
      new WebAssembly.Instance(new WebAssembly.Module(empty)) instanceof WebAssembly.Instance;
  } catch (e) {
    return false;
  }
}

// A packed part of the page: gzip written by tools/web/assemble-page.js, each 13 bits as two
// of the printable ASCII characters but "<", low digit first; the first character is the count
// of padding bytes at the end.
async function unpack(id) {
  const packed = document.getElementById(id).textContent.trim();
  const digit = new Uint8Array(128);
  for (let c = 33, d = 0; c < 127; ++c) if (c !== 60) digit[c] = d++;
  const bytes = new Uint8Array(Math.floor(((packed.length - 1) / 2) * 13 / 8));
  let value = 0;
  let bits = 0;
  let at = 0;
  for (let i = 1; i < packed.length; i += 2) {
    value |= (digit[packed.charCodeAt(i)] + 93 * digit[packed.charCodeAt(i + 1)]) << bits;
    bits += 13;
    while (bits >= 8) {
      bytes[at++] = value & 255;
      value >>>= 8;
      bits -= 8;
    }
  }
  const stream = new Blob([bytes.subarray(0, bytes.length - Number(packed[0]))]).stream().pipeThrough(new DecompressionStream('gzip'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// A packed script of this page, run in the global scope; `name` is what it defines and hands
// back (a core's factory, QuillanWasm or QuillanJs, or the front end's Page).
function runPackedScript(bytes, name) {
  return (0, eval)(`${new TextDecoder().decode(bytes)}\n;${name}`);
}

async function loadCore(useWasm) {
  const [script, binary] = await Promise.all([unpack(useWasm ? 'wasm-core' : 'plain-js-core'), unpack('wasm-binary')]);
  if (useWasm) return runPackedScript(script, 'QuillanWasm')({ wasmBinary: binary });
  const memory = wasmDataImage(binary);
  return runPackedScript(script, 'QuillanJs')({ memoryInitializerRequest: { status: 200, response: memory.buffer } });
}

async function startPage() {
  const forced = new URLSearchParams(location.search).get('core');
  const useWasm = forced ? forced === 'wasm' : webAssemblyRuns();
  const [M, Page] = await Promise.all([loadCore(useWasm), unpack('front-end').then((bytes) => runPackedScript(bytes, 'Page'))]);
  document.documentElement.dataset.core = useWasm ? 'wasm' : 'js';
  new Page(M).start();
  document.documentElement.dataset.ready = 'true';
}

startPage().catch((error) => {
  document.getElementById('load-failed').hidden = false;
  console.error(error);
});
