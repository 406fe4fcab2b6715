#!/usr/bin/env node
// Puts the page into one self-contained HTML file: the template with its style and scripts
// inlined, the WebAssembly module (its binary already inside, -sSINGLE_FILE) as a script, and
// the plain-JavaScript module gzip-compressed as base64, unpacked only by a browser that has
// no WebAssembly.
//   assemble-page.js PAGE-FOLDER WASM-MODULE.js PLAIN-JS-MODULE.js OUTPUT.html
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [pageFolder, wasmModule, jsModule, output] = process.argv.slice(2);
if (!output) {
  console.error('usage: assemble-page.js PAGE-FOLDER WASM-MODULE.js PLAIN-JS-MODULE.js OUTPUT.html');
  process.exit(2);
}

const read = (file) => fs.readFileSync(file, 'utf8');
// A script inside <script> must not close the element early.
const scriptText = (text, name) => {
  if (/<\/script/i.test(text) || /<!--/.test(text)) throw new Error(`${name} holds </script or <!--`);
  return text;
};

const pageScripts = ['long_box.js', 'row_list.js', 'page.js', 'loader.js']
  .map((name) => scriptText(read(path.join(pageFolder, name)), name))
  .join('\n');
const packedJs = zlib.gzipSync(Buffer.from(read(jsModule)), { level: 9 }).toString('base64');

const pieces = {
  '/*@STYLE@*/': read(path.join(pageFolder, 'page.css')),
  '/*@WASM_MODULE@*/': scriptText(read(wasmModule), wasmModule),
  '@PLAIN_JS_MODULE@': packedJs,
  '/*@PAGE_SCRIPTS@*/': pageScripts,
};
let html = read(path.join(pageFolder, 'quillan.html'));
for (const [mark, text] of Object.entries(pieces)) {
  const at = html.indexOf(mark);
  if (at < 0) throw new Error(`the template has no ${mark}`);
  html = html.slice(0, at) + text + html.slice(at + mark.length);
}
fs.writeFileSync(output, html);
