// A paste of 1 MiB on one line, converted on each core: the rows hold every character (read
// through the clipboard, since the boxes show a window of them) and the page still answers.
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { browserForFile, pageForSuite, linuxRows, longJapaneseLine } = require('./harness.js');

const text = longJapaneseLine(1 << 20);
const characters = [...text].length;
const expected = linuxRows(text);
const rowIndex = { sjis: 0, jis: 1, fanuc: 2 };

// Without the Linux command: one group per character, each a known width of hex digits.
function checkRow(row, name) {
  if (expected) {
    const linux = expected[rowIndex[name]];
    assert.equal(row.length, linux.length, `${name} row length`);
    // assert.equal would print both megabytes.
    assert.ok(row === linux, `${name} row as the Linux quillan-codes gives it`);
    return;
  }
  const groups = row.split(' ');
  assert.equal(groups.pop(), '', 'each group ends in a blank');
  assert.equal(groups.length, characters, name);
  assert.ok(groups.every((group) => /^[0-9A-F]{2,5}$/.test(group)), name);
}

async function withShift(page, key) {
  await page.tab.keyboard.down('Shift');
  try {
    await page.tab.keyboard.press(key);
  } finally {
    await page.tab.keyboard.up('Shift');
  }
}

const chromium = browserForFile();

for (const core of ['wasm', 'js']) {
  describe(`1 MiB on one line (${core})`, () => {
    let page;
    pageForSuite(chromium, core, (opened) => {
      page = opened;
    });

    // The caret before the line's fourth character.
    const fourthCharacter = async () => {
      await page.tab.keyboard.press('Home');
      for (let i = 0; i < 3; ++i) await page.tab.keyboard.press('ArrowRight');
    };
    // クリアー, then the line pasted into Edit1, which keeps the focus.
    const pasteLine = async () => {
      await page.tab.click('#Button2');
      await page.writeClipboard(text);
      await page.tab.focus('#Edit1');
      await page.paste();
    };

    test('pasted and converted whole, the page still answering', async () => {
      await page.choose(0);
      await pasteLine();
      await page.tab.click('#Button1');
      const sjis = await page.readClipboard();
      checkRow(sjis, 'sjis');
      // The boxes show the start of each row.
      const shown = await page.value('#Edit2');
      assert.ok(shown.length > 0 && sjis.startsWith(shown), 'Edit2 shows the row from its start');

      // Select all, or Home and Shift+End, then copy: each row whole, not the shown window.
      for (const [box, name, select] of [['#Edit3', 'jis', 'all'], ['#Edit4', 'fanuc', 'keys']]) {
        await page.writeClipboard('untouched');
        await page.tab.focus(box);
        if (select === 'all') {
          await page.pressWithControl('a');
        } else {
          await page.tab.keyboard.press('Home');
          await withShift(page, 'End');
        }
        await page.pressWithControl('c');
        checkRow(await page.readClipboard(), name);
      }

      // The input takes a key at its end, and holds the whole line and that character.
      await page.tab.focus('#Edit1');
      await page.tab.keyboard.press('End');
      await page.tab.keyboard.type('終');
      await page.pressWithControl('a');
      await page.pressWithControl('c');
      const input = await page.readClipboard();
      assert.equal(input.length, text.length + 1);
      assert.ok(input === `${text}終`, 'the input holds the paste and the key');
      assert.deepEqual(page.errors, []);
    });

    test('the per-character table of it builds a screenful of rows and reaches the last', async () => {
      await pasteLine();
      await page.runMenu('N2', 'Menu_table');
      const built = () => page.tab.$$eval('#char-table-rows .row', (rows) => rows.map((row) => Number(row.dataset.index)));
      const first = await built();
      assert.ok(first.length > 0 && first.length < 100, `${first.length} rows built`);
      assert.equal(first[0], 0);
      await page.tab.keyboard.press('End');
      const last = await built();
      assert.ok(last.length < 100, `${last.length} rows built`);
      assert.equal(last[last.length - 1], characters - 1);
      await page.pressWithControl('c');
      const copied = (await page.readClipboard()).split('\n');
      assert.equal(copied.length, 3, 'the header, the last row and the line end');
      assert.equal(copied[1].split('\t')[0], [...text].pop());
      await page.tab.keyboard.press('Escape');
    });

    test('a selection by keys past the shown window is cut and typed over whole', async () => {
      await pasteLine();
      const readInput = async () => {
        await page.pressWithControl('a');
        await page.pressWithControl('c');
        return page.readClipboard();
      };
      // Shift+End from the fourth character, then Ctrl+X.
      await fourthCharacter();
      await withShift(page, 'End');
      await page.pressWithControl('x');
      assert.ok((await page.readClipboard()) === text.slice(3), 'the cut holds the rest of the line');
      assert.equal(await readInput(), text.slice(0, 3));

      // Shift+Home from the end, then a key: the key is all that is left.
      await page.tab.keyboard.press('End');
      await page.writeClipboard(text);
      await page.paste();
      await page.tab.keyboard.press('End');
      await withShift(page, 'Home');
      await page.tab.keyboard.type('X');
      assert.equal(await readInput(), 'X');
    });

    test('a selection extended and shrunk past the shown window keeps its anchor in the text', async () => {
      await pasteLine();
      const copySelection = async () => {
        await page.writeClipboard('untouched');
        await page.pressWithControl('c');
        return page.readClipboard();
      };
      // From the fourth character to the end, then one back.
      await fourthCharacter();
      await withShift(page, 'End');
      await withShift(page, 'ArrowLeft');
      assert.ok((await copySelection()) === text.slice(3, -1), 'from the fourth to the last but one');
      // From the end to the start, then one on.
      await page.tab.keyboard.press('End');
      await withShift(page, 'Home');
      await withShift(page, 'ArrowRight');
      assert.ok((await copySelection()) === text.slice(1), 'from the second to the end');
      // After select all, Right puts the caret at the end of the text.
      await page.pressWithControl('a');
      await page.tab.keyboard.press('ArrowRight');
      await page.tab.keyboard.type('Q');
      await page.pressWithControl('a');
      const whole = await copySelection();
      assert.equal(whole.length, text.length + 1);
      assert.ok(whole === `${text}Q`, 'Q at the end');
    });
  });
}

// More rows than a browser makes one element tall (Chromium caps it near 2^25 px, two million
// rows; Firefox collapses the list sooner): the table still reaches each of them.
describe('a per-character table of 2.5 million rows', () => {
  const rows = 2500000;
  const ascii = `${'ABCDEFGHIJ'.repeat(rows / 10 - 1)}ABCDEFGHIZ`;
  const characterOf = (index) => (index === rows - 1 ? 'Z' : 'ABCDEFGHIJ'[index % 10]);
  let page;
  pageForSuite(chromium, 'wasm', (opened) => {
    page = opened;
  });

  // The rows built, and whether each lies wholly in the list's view.
  const builtRows = () => page.tab.$eval('#char-table-rows', (list) => {
    const view = list.querySelector('.scroller').getBoundingClientRect();
    return [...list.querySelectorAll('.row')].map((row) => {
      const box = row.getBoundingClientRect();
      return { index: Number(row.dataset.index), character: row.firstChild.textContent,
        current: row.classList.contains('current'), inView: box.top >= view.top - 0.5 && box.bottom <= view.bottom + 0.5 };
    });
  });
  const checkCurrent = async (index, what) => {
    const built = await builtRows();
    const current = built.filter((row) => row.current);
    assert.deepEqual(current, [{ index, character: characterOf(index), current: true, inView: true }], what);
    for (const row of built) assert.equal(row.character, characterOf(row.index), `row ${row.index}`);
  };
  // The list scrolled by its scroll bar to `fraction` of its range, once the page has drawn it.
  const scrollTo = (fraction) => page.tab.$eval('#char-table-rows .scroller', (scroller, f) => new Promise((done) => {
    scroller.addEventListener('scroll', () => requestAnimationFrame(done), { once: true });
    scroller.scrollTop = (scroller.scrollHeight - scroller.clientHeight) * f;
  }), fraction);

  test('End, the arrows and the scroll bar reach its last row and each one before it', async () => {
    await page.tab.click('#Button2');
    await page.writeClipboard(ascii);
    await page.tab.focus('#Edit1');
    await page.paste();
    await page.runMenu('N2', 'Menu_table');
    await page.tab.keyboard.press('End');
    await checkCurrent(rows - 1, 'End');
    await page.tab.keyboard.press('ArrowUp');
    await checkCurrent(rows - 2, 'ArrowUp from the last');
    for (let i = 0; i < 3; ++i) await page.tab.keyboard.press('PageUp');
    const paged = (await builtRows()).find((row) => row.current).index;
    assert.ok(paged < rows - 2 - 30, `PageUp went up (${paged})`);
    await checkCurrent(paged, 'PageUp');
    await page.tab.keyboard.press('ArrowDown');
    await checkCurrent(paged + 1, 'ArrowDown');
    await page.tab.keyboard.press('Home');
    await checkCurrent(0, 'Home');

    await scrollTo(1);
    const atEnd = (await builtRows()).filter((row) => row.inView);
    assert.equal(atEnd[atEnd.length - 1].index, rows - 1, 'the scroll bar at its end shows the last row');
    await scrollTo(0.5);
    const middle = (await builtRows()).filter((row) => row.inView)[0].index;
    assert.ok(Math.abs(middle - rows / 2) < rows / 100, `the scroll bar halfway shows the middle (${middle})`);
    assert.deepEqual(page.errors, []);
  });
});
