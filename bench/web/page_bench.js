#!/usr/bin/env node
// The page in headless Chromium, opened from file:// as a person opens it, on each core: its
// size, the time until one can type, a two-character Convert and a 1 MiB paste and Convert
// (rows shown and copied), and the native Linux quillan-codes on the same 1 MiB. A benchmark:
// it prints figures and the targets beside them, and fails on none.
//   NODE_PATH=<build>/tests/ui/web/node_modules QUILLAN_PAGE=<build>/quillan.html \
//   [QUILLAN_CHROMIUM=chromium] [QUILLAN_LINUX_CODES=<linux build>/src/cli/quillan-codes] \
//   node bench/web/page_bench.js [ROUNDS]
// (the CMake target web-page-bench runs it so). Each figure is the median of ROUNDS (5).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { startBrowser, pagePath, linuxCodes, longJapaneseLine } = require('../../tests/ui/web/harness.js');

const rounds = Number(process.argv[2]) || 5;
const mib = longJapaneseLine(1 << 20);
const twoChars = '漢字';

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The moment the page says it is ready, on the page's own clock (from the start of navigation).
function watchReady() {
  // Before the page's scripts there is no <html> element yet: the document itself is watched.
  new MutationObserver((changes, observer) => {
    if (document.documentElement && document.documentElement.dataset.ready === 'true') {
      globalThis.quillanReadyAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-ready'] });
}

// In the page: クリアー, then a paste of `text` into Edit1 and Button1 (the SJIS row is the
// clipboard choice), timed until the frame after it has been drawn. The paste is the event a
// Ctrl+V gives, so the two sizes are timed alike, without the DevTools round trips.
function pasteAndConvert(text) {
  document.getElementById('Button2').click();
  const edit1 = document.getElementById('Edit1');
  edit1.focus();
  const data = new DataTransfer();
  data.setData('text/plain', text);
  const start = performance.now();
  edit1.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  document.getElementById('Button1').click();
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0)));
}

async function measureCore(chromium, core) {
  const ready = [];
  const small = [];
  const large = [];
  for (let i = 0; i < rounds; ++i) {
    // A fresh page each round: the time to ready is a cold start of the page (the browser's
    // own start is not counted).
    const page = await chromium.open(core, { onNewDocument: watchReady });
    ready.push(await page.tab.evaluate(() => globalThis.quillanReadyAt));
    await page.choose(0);
    small.push(await page.tab.evaluate(pasteAndConvert, twoChars));
    large.push(await page.tab.evaluate(pasteAndConvert, mib));
    if (i === 0) {
      const copied = await page.readClipboard();
      const groups = copied.split(' ').length - 1;
      if (groups !== [...mib].length) console.error(`warning: ${core}: the 1 MiB row is not whole`);
      if (page.errors.length) console.error(`warning: ${core}: ${page.errors.join('; ')}`);
    }
    await page.close();
  }
  return { ready: median(ready), small: median(small), large: median(large) };
}

function nativeRun() {
  if (!linuxCodes) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillan-bench-'));
  try {
    const file = path.join(dir, 'mib.txt');
    fs.writeFileSync(file, `${mib}\n`);
    const start = process.hrtime.bigint();
    execFileSync(linuxCodes, ['-f', file], { stdio: ['ignore', 'ignore', 'inherit'] });
    return Number(process.hrtime.bigint() - start) / 1e6;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function main() {
  const html = fs.readFileSync(pagePath);
  const gzipped = zlib.gzipSync(html, { level: 9 }).length;
  const chromium = await startBrowser();
  const results = {};
  let version;
  try {
    version = await chromium.browser.version();
    for (const core of ['wasm', 'js']) results[core] = await measureCore(chromium, core);
  } finally {
    await chromium.close();
  }
  const native = nativeRun();

  const ms = (value) => `${value.toFixed(1)} ms`;
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  const rows = [
    ['', 'wasm', 'js', 'target'],
    ['ready to type', ms(results.wasm.ready), ms(results.js.ready), '< 500 ms'],
    ['2-char Convert', ms(results.wasm.small), ms(results.js.small), ''],
    ['1 MiB paste + Convert', ms(results.wasm.large), ms(results.js.large), '< 300 ms'],
    ['1 MiB / 2-char', (results.wasm.large / results.wasm.small).toFixed(1),
      (results.js.large / results.js.small).toFixed(1), '<= 3'],
  ];
  const widths = rows[0].map((_, column) => Math.max(...rows.map((row) => row[column].length)));
  console.log(`Quillan page in ${version}, ${rounds} rounds (medians), ${[...mib].length} characters ` +
    `(${Buffer.byteLength(mib)} bytes of UTF-8) for 1 MiB`);
  console.log(`file: ${html.length} bytes (${kib(html.length)}), gzipped ${gzipped} bytes (${kib(gzipped)}); ` +
    'target < 300 KB');
  for (const row of rows) console.log(row.map((cell, i) => cell.padEnd(widths[i])).join('  ').trimEnd());
  console.log(native === null ? 'native quillan-codes: not run (QUILLAN_LINUX_CODES unset)'
    : `native quillan-codes, 1 MiB, one run with its start: ${ms(native)}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
