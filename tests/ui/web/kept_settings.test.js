// The settings the page keeps in the browser's local storage: shared by the page's tabs, and a
// storage that refuses them said in the page's own words.
'use strict';
const { describe, test } = require('node:test');
const assert = require('node:assert/strict');
const { browserForFile } = require('./harness.js');

const chromium = browserForFile();

// A tab behind another gets no frames in headless Chromium, and clicks on it wait for one.
const toFront = async (page) => {
  await page.tab.bringToFront();
  return page;
};

const kept = (page) => page.tab.evaluate(() => localStorage.getItem('quillan.ini'));

// What another tab wrote reaches this tab's storage a moment later (each tab is a process of its
// own): waits up to five seconds for it, then says what is kept.
async function keptOnceMatching(page, pattern) {
  await page.tab
    .waitForFunction((source, flags) => new RegExp(source, flags).test(localStorage.getItem('quillan.ini') || ''),
      { timeout: 5000 }, pattern.source, pattern.flags)
    .catch(() => {});
  return kept(page);
}

async function setMessageLimit(page, limit) {
  await page.runMenu('N2', 'Menu_messages');
  await page.retype('#message-limit', limit);
  await page.tab.keyboard.press('Tab');
}

// The page's message box: its text, then closed with OK.
async function takeMessageBox(page) {
  const text = await page.tab.$eval('dialog.box p', (node) => node.textContent);
  await page.tab.click('dialog.box button');
  return text;
}

for (const core of ['wasm', 'js']) {
  describe(`kept settings (${core})`, () => {
    test('two tabs each keep what the other wrote: a tick, the message limit, the profile', async () => {
      const first = await chromium().open(core);
      try {
        const second = await first.openTab();
        await setMessageLimit(await toFront(first), '20');
        await (await toFront(second)).choose(1);
        assert.match(await kept(first), /MessageMaxBytes=20/);
        assert.match(await keptOnceMatching(first, /Flg=2/), /Flg=2/);

        // And the other way round: the limit set after the tick keeps the tick.
        await setMessageLimit(await toFront(first), '30');
        await first.reload();
        await first.runMenu('N2', 'Menu_messages');
        assert.equal(await first.value('#message-limit'), '30');
        assert.equal(await first.chosen(), 1);
        await (await toFront(second)).runMenu('N2', 'Menu_messages');
        assert.equal(await second.value('#message-limit'), '30', 'the table opens on the limit kept last');
        await second.choose(2);
        await second.reload();
        assert.equal(await second.chosen(), 2);

        // The profile one tab chose survives the other's tick, and the other way round.
        await (await toFront(first)).chooseProfile(1);
        await (await toFront(second)).choose(0);
        assert.match(await kept(first), /^Profile=iso840\r?$/m);
        await (await toFront(first)).choose(2);
        await first.reload();
        assert.equal((await first.profileChoice()).selected, 1, 'the kept profile after a reload');
        await first.tab.keyboard.press('Escape');
        assert.match(await kept(first), /^Flg=3\r?$/m);
        assert.deepEqual([...first.errors, ...second.errors], []);
      } finally {
        await first.close();
      }
    });

    test('a storage that refuses the settings is said, without the module\'s own paths', async () => {
      const page = await chromium().open(core, {
        onNewDocument: () => {
          Storage.prototype.setItem = () => {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          };
        },
      });
      try {
        const writes = [
          ['a tick', () => page.choose(1)],
          ['the message limit', () => setMessageLimit(page, '20')],
          ['the profile', () => page.chooseProfile(1)],
        ];
        for (const [what, write] of writes) {
          await write();
          const text = await takeMessageBox(page);
          assert.match(text, /設定をブラウザーに保存できません/, what);
          assert.doesNotMatch(text, /\/home\/|web_user|\.ini/, what);
        }
        assert.equal(await kept(page), null);
        // Refused or not, the profile chosen is the one in use.
        await page.convert('ab');
        assert.equal(await page.tab.$eval('#Edit4', (node) => node.classList.contains('marked')), true);
        assert.deepEqual(page.errors, []);
      } finally {
        await page.close();
      }
    });
  });
}
