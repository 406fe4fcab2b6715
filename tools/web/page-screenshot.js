#!/usr/bin/env node
// The README's picture of the page: the main window after a Convert, with the per-character
// table beside it, in headless Chromium at 1366 x 768, the page opened from file://.
//   NODE_PATH=<puppeteer-core's node_modules> QUILLAN_PAGE=build/web/quillan.html \
//     node tools/web/page-screenshot.js docs/screenshot-web.png
'use strict';
const path = require('path');
const { startBrowser } = require(path.join(__dirname, '..', '..', 'tests', 'ui', 'web', 'harness.js'));

async function main(output) {
  const session = await startBrowser();
  try {
    const page = await session.open('wasm');
    await page.tab.setViewport({ width: 1366, height: 768 });
    await page.choose(0);
    await page.convert('ｱ漢字① CNC');
    await page.runMenu('N2', 'Menu_table');
    await page.tab.focus('#Edit1');
    const box = await page.tab.evaluate(() => {
      const right = Math.max(...[...document.querySelectorAll('.window:not([hidden])')]
        .map((node) => node.getBoundingClientRect().right));
      const bottom = Math.max(...[...document.querySelectorAll('.window:not([hidden])')]
        .map((node) => node.getBoundingClientRect().bottom));
      return { x: 0, y: 0, width: Math.ceil(right) + 12, height: Math.ceil(bottom) + 12 };
    });
    await page.tab.screenshot({ path: output, clip: box });
    await page.close();
  } finally {
    await session.close();
  }
}

main(process.argv[2] || 'docs/screenshot-web.png').catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
