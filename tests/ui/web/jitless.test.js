// A browser that runs no WebAssembly (V8 without its JIT, as some hardened setups run it): the
// page, asked for no core, starts on the plain-JavaScript one and works.
'use strict';
const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const { browserForFile, pageForSuite } = require('./harness.js');

const chromium = browserForFile({ jsFlags: '--jitless' });
describe('a browser without WebAssembly', () => {
  let page;
  pageForSuite(chromium, null, (opened) => {
    page = opened;
  });

  test('WebAssembly is off in this browser', async () => {
    assert.equal(await page.tab.evaluate(() => typeof WebAssembly), 'undefined');
  });

  test('the page picks the plain-JavaScript core and converts', async () => {
    assert.equal(await page.coreInUse(), 'js');
    assert.equal(await page.tab.$eval('#load-failed', (node) => node.hidden), true);
    // What the page would say if it could not start came from the catalogue when it was made.
    assert.match(await page.tab.$eval('#load-failed', (node) => node.textContent), /^このブラウザーでは[^@]+$/);
    assert.match(await page.tab.$eval('noscript', (node) => node.textContent), /JavaScript が必要/);
    await page.choose(1);
    assert.deepEqual(await page.convert('漢字①'), ['8ABF 8E9A 8740 ', '3441 3B7A 2D21 ', '7441 7B7A 6D21 ']);
    assert.equal(await page.readClipboard(), '3441 3B7A 2D21 ');
    assert.equal(await page.tab.$eval('#Edit4', (node) => node.classList.contains('marked')), true);
    assert.deepEqual(page.errors, []);
  });
});
