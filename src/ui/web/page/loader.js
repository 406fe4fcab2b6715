// Starts the page on the core compiled to WebAssembly, or, where the browser runs no
// WebAssembly (JIT-less hardening turns it off), on the same core compiled to plain JavaScript,
// kept packed in the page until then. ?core=wasm or ?core=js forces one of them.
function webAssemblyRuns() {
  try {
    const empty = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);
    return typeof WebAssembly === 'object' && new WebAssembly.Instance(new WebAssembly.Module(empty)) instanceof WebAssembly.Instance;
  } catch (e) {
    return false;
  }
}

async function unpackPlainJsCore() {
  const packed = atob(document.getElementById('plain-js-module').textContent.trim());
  const bytes = new Uint8Array(packed.length);
  for (let i = 0; i < packed.length; ++i) bytes[i] = packed.charCodeAt(i);
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
  const source = await new Response(stream).text();
  // The module's own text, from this page: it defines QuillanJs.
  (0, eval)(`${source}\n;globalThis.QuillanJs = QuillanJs;`);
  return globalThis.QuillanJs();
}

async function startPage() {
  const forced = new URLSearchParams(location.search).get('core');
  const useWasm = forced ? forced === 'wasm' : webAssemblyRuns();
  const M = useWasm ? await QuillanWasm() : await unpackPlainJsCore();
  document.documentElement.dataset.core = useWasm ? 'wasm' : 'js';
  new Page(M).start();
  document.documentElement.dataset.ready = 'true';
}

startPage().catch((error) => {
  document.getElementById('load-failed').hidden = false;
  console.error(error);
});
