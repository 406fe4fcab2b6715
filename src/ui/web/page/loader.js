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

// A packed part of the page: base64 of gzip.
async function unpack(id) {
  const packed = atob(document.getElementById(id).textContent.trim());
  const bytes = new Uint8Array(packed.length);
  for (let i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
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
