#!/usr/bin/env node
// Puts the page into one self-contained HTML file: the template with its style and scripts
// inlined, and the two cores and the page's front end packed (gzip, base64), unpacked in the
// browser by the page's loader: the WebAssembly core's script and binary, and the plain-JavaScript core's script,
// whose static memory is the WebAssembly binary's data. Base64 of the raw cores
// (-sSINGLE_FILE) would make the file twice as large. The gzip is zopfli's, a twentieth smaller
// than zlib's best, which any gzip reader unpacks. The cores' scripts get short local names
// first (emscripten's own glue keeps its long ones without the closure compiler, which Debian
// does not ship), with the parser and the name mangler emscripten itself uses: acorn (found
// through NODE_PATH, as emcc finds it) and emscripten's terser (TERSER.js).
//   assemble-page.js PAGE-FOLDER WASM-CORE.js PLAIN-JS-CORE.js OUTPUT.html ZOPFLI TEXTS.h TERSER.js
// WASM-CORE.wasm and PLAIN-JS-CORE.js.mem lie beside the two scripts. Each @TEXT:kName@ of the
// template becomes that text of the catalogue (TEXTS.h), for what the page says before it runs.
'use strict';
const fs = require('fs');
const path = require('path');
const os = require('os');
const { execFileSync } = require('child_process');
const { wasmDataImage } = require('./wasm-data-image.js');

const [pageFolder, wasmCore, jsCore, output, zopfli, textsHeader, terserScript] = process.argv.slice(2);
if (!terserScript) {
  console.error('usage: assemble-page.js PAGE-FOLDER WASM-CORE.js PLAIN-JS-CORE.js OUTPUT.html ZOPFLI TEXTS.h TERSER.js');
  process.exit(2);
}
const acorn = require('acorn');
const terser = require(path.resolve(terserScript));

const read = (file) => fs.readFileSync(file, 'utf8');
// A script inside <script> must not close the element early.
const scriptText = (text, name) => {
  if (/<\/script/i.test(text) || /<!--/.test(text)) throw new Error(`${name} holds </script or <!--`);
  return text;
};
// The page's own scripts and style without their comments and indentation: a tenth of the
// file. Only whole comment lines go, so no string or expression can be cut.
const strip = (text) => text.split('\n').map((line) => line.trim())
  .filter((line) => line && !line.startsWith('//')).join('\n');
const stripStyle = (text) => text.replace(/\/\*[^]*?\*\//g, '').split('\n').map((line) => line.trim())
  .filter(Boolean).join('\n');
// Packed parts are gzip written in the 93 printable ASCII characters but "<", so no "</script"
// or "<!--" can appear: each 13 bits (little-endian) as two characters, low digit first, which
// is 23 % more than the bytes, where base64 is 33 %. The first character is 1 when the last
// pair's padding bits make a byte too many.
const digits = [...Array(94).keys()].map((i) => String.fromCharCode(33 + i)).filter((c) => c !== '<');
const base93 = (bytes) => {
  const out = [];
  let bits = 0;
  let value = 0;
  const put = () => out.push(digits[(value & 8191) % 93], digits[Math.floor((value & 8191) / 93)]);
  for (const byte of bytes) {
    value |= byte << bits;
    bits += 8;
    if (bits >= 13) {
      put();
      value >>>= 13;
      bits -= 13;
    }
  }
  if (bits > 0) put();
  const pairs = out.length / 2;
  return String(Math.floor((pairs * 13) / 8) - bytes.length) + out.join('');
};
const gzip = (bytes) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillan-page-'));
  try {
    const file = path.join(dir, 'part');
    fs.writeFileSync(file, bytes);
    return execFileSync(zopfli, ['-c', '--gzip', file], { maxBuffer: 64 << 20 });
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
};
const pack = (bytes) => base93(gzip(bytes));
// A core's script with each function's own names shortened: a fifth of the packed script. What
// another script reaches stays: the global that names the core, and every property.
const shortenLocalNames = (code) => {
  const ast = terser.AST_Node.from_mozilla_ast(acorn.parse(code, { ecmaVersion: 2020 }));
  ast.figure_out_scope();
  ast.compute_char_frequency();
  ast.mangle_names();
  return ast.print_to_string();
};
const coreScript = (file) => Buffer.from(scriptText(shortenLocalNames(read(file)), file));

const wasmBinary = fs.readFileSync(wasmCore.replace(/\.js$/, '.wasm'));
const jsMemory = fs.readFileSync(`${jsCore}.mem`);
const image = wasmDataImage(wasmBinary);
if (!image.equals(jsMemory)) {
  throw new Error('the plain-JavaScript core\'s static memory differs from the WebAssembly core\'s data');
}

// The page's front end is packed as well; only what unpacks it is plain text.
const scripts = (files) => files.map((file) => scriptText(strip(read(file)), file)).join('\n');
const frontEnd = scripts(['long_box.js', 'row_list.js', 'menu_bar.js', 'main_form.js', 'message_box.js',
  'profile_choice.js', 'tool_card.js', 'char_table.js', 'decode.js', 'message_table.js', 'page.js'].map((name) => path.join(pageFolder, name)));
const loader = scripts([path.join(__dirname, 'wasm-data-image.js'), path.join(pageFolder, 'loader.js')]);

const pieces = {
  '/*@STYLE@*/': stripStyle(read(path.join(pageFolder, 'page.css'))),
  '@WASM_CORE@': pack(coreScript(wasmCore)),
  '@WASM_BINARY@': pack(wasmBinary),
  '@PLAIN_JS_CORE@': pack(coreScript(jsCore)),
  '@FRONT_END@': pack(Buffer.from(frontEnd)),
  '/*@LOADER@*/': loader,
};
let html = read(path.join(pageFolder, 'quillan.html'));
for (const [mark, text] of Object.entries(pieces)) {
  const at = html.indexOf(mark);
  if (at < 0) throw new Error(`the template has no ${mark}`);
  html = html.slice(0, at) + text + html.slice(at + mark.length);
}
// The catalogue's text of that name: one string literal, without escapes.
const catalogueText = (name) => {
  const found = read(textsHeader).match(
    new RegExp(`inline constexpr std::string_view ${name} =\\s*"([^"\\\\]*)";`));
  if (!found) throw new Error(`${textsHeader} has no one-literal text ${name}`);
  return found[1].replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
};
html = html.replace(/@TEXT:(k\w+)@/g, (mark, name) => catalogueText(name));
fs.writeFileSync(output, html);
