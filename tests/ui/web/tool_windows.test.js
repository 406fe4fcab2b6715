// The page's tool windows on each core: the per-character table and its copies, and the
// decoding of a code row back into text.
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const { browserForFile, pageForSuite, linuxCodes, linuxTable, mainFormCases, inputNoteCases } = require('./harness.js');

// The windows' shared cases (tests/ui/common): what the table lists, how it follows the input,
// and what decoding gives.
const shared = mainFormCases();
const mixed = shared.charTableListings.find((listing) => listing.name === 'mixed');
const [header, ...mixedRows] = mixed.copy.split(/(?<=\n)/);
const mixedInput = mixed.input;
const noteCases = inputNoteCases();

const chromium = browserForFile();

for (const core of ['wasm', 'js']) {
  describe(`tool windows (${core})`, () => {
    let page;
    pageForSuite(chromium, core, (opened) => {
      page = opened;
    });

    // The input as a paste puts it: a typed tab would move the focus.
    const setInput = async (text) => {
      await page.tab.click('#Button2');
      await page.writeClipboard(text);
      await page.tab.focus('#Edit1');
      await page.paste();
    };
    const shownRows = () => page.tab.$$eval('#char-table-rows .row', (rows) => rows.map((row) => ({
      cells: [...row.querySelectorAll('[role="gridcell"]')].map((cell) => cell.textContent),
      red: row.classList.contains('red'),
    })));

    test('the per-character table shows each character and copies what the desktop windows copy', async () => {
      for (const { name, input, copy, redRows } of shared.charTableListings) {
        await setInput(input);
        await page.runMenu('N2', 'Menu_table');
        const rows = await shownRows();
        assert.equal(header + rows.map((row) => row.cells.join('\t') + '\n').join(''), copy, name);
        assert.deepEqual(rows.flatMap((row, i) => (row.red ? [i] : [])), redRows, name);
        await page.writeClipboard('untouched');
        await page.tab.click('#char-table .bar button');
        assert.equal(await page.readClipboard(), copy, name);
      }

      await setInput(mixedInput);
      await page.runMenu('N2', 'Menu_table');
      assert.equal(await page.tab.$eval('#char-table', (node) => node.hidden), false);
      const headers = await page.tab.$$eval('#char-table-rows [role="columnheader"]',
        (cells) => cells.map((cell) => cell.textContent));
      assert.deepEqual(headers, header.trim().split('\t'));
      const rows = await shownRows();
      assert.deepEqual(rows.map((row) => row.cells.join('\t') + '\n'), mixedRows);
      assert.deepEqual(rows.flatMap((row, i) => (row.red ? [i] : []), []), [2, 5]);

      // コピー with no row selected copies them all.
      await page.writeClipboard('untouched');
      await page.tab.click('#char-table .bar button');
      assert.equal(await page.readClipboard(), header + mixedRows.join(''));

      // Ctrl+C copies the selected rows: one clicked, then a range with Shift+ArrowDown.
      await page.tab.click('#char-table-rows-row-2');
      await page.pressWithControl('c');
      assert.equal(await page.readClipboard(), header + mixedRows[2]);
      await page.tab.keyboard.down('Shift');
      await page.tab.keyboard.press('ArrowDown');
      await page.tab.keyboard.up('Shift');
      await page.pressWithControl('c');
      assert.equal(await page.readClipboard(), header + mixedRows[2] + mixedRows[3]);
      // コピー copies the whole table whatever is selected, as the desktop windows do.
      await page.tab.click('#char-table .bar button');
      assert.equal(await page.readClipboard(), header + mixedRows.join(''));

      // A huge table may take longer than the browser's click lasts: its button copies it.
      await page.writeClipboard('untouched');
      await page.refuseNextCopy(true);
      await page.tab.click('#char-table .bar button');
      assert.deepEqual((await page.messageBox()).buttons, ['クリップボードにコピー', 'OK']);
      await page.tab.click('dialog.box button');
      assert.equal(await page.readClipboard(), header + mixedRows.join(''));
      await page.tab.waitForFunction(() => !document.querySelector('dialog.box'));
    });

    // The open table follows a new input after a pause, drawing its rows anew: a row clicked just
    // then may be gone before the click lands, and the row drawn in its place is clicked.
    const clickRow = async (selector) => {
      for (let tries = 1; ; ++tries) {
        try {
          return await page.tab.click(selector);
        } catch (error) {
          if (tries === 10 || !/detached/i.test(error.message)) throw error;
        }
      }
    };

    test('the table follows the input box', async () => {
      for (const { name, opened, typed, rows, lastCharacter, summary: said } of shared.charTableFollows) {
        await setInput(opened);
        await page.runMenu('N2', 'Menu_table');
        await clickRow('#char-table-rows-row-0');
        await page.tab.focus('#Edit1');
        await page.tab.keyboard.press('End');
        let before = opened;
        for (const text of typed) {
          await page.tab.keyboard.type(text.slice(before.length));
          before = text;
        }
        await page.tab.waitForFunction((n) => document.querySelectorAll('#char-table-rows .row').length === n, {}, rows);
        assert.equal(await page.tab.$$eval('#char-table-rows [aria-selected="true"]', (shown) => shown.length), 0, name);
        assert.equal((await shownRows())[rows - 1].cells[0], lastCharacter, name);
        assert.equal(await page.tab.$eval('#char-table .summary', (node) => node.textContent), said, name);
      }

      await setInput(mixedInput);
      await page.runMenu('N2', 'Menu_table');
      await clickRow('#char-table-rows-row-1');
      await page.tab.focus('#Edit1');
      await page.tab.keyboard.press('End');
      await page.tab.keyboard.type('漢');
      await page.tab.waitForFunction(() => document.querySelectorAll('#char-table-rows .row').length === 7);
      // Rows chosen in the text before are not carried over to the new one.
      assert.equal(await page.tab.$$eval('#char-table-rows [aria-selected="true"]', (rows) => rows.length), 0);
      const rows = await shownRows();
      assert.equal(rows[6].cells.join('\t'), '漢\tU+6F22\t8ABF\t3441\t20-33\t7441\tJIS第1水準');      // クリアー empties it, as the desktop tables follow the emptied box.
      await page.tab.click('#Button2');
      await page.tab.waitForFunction(() => document.querySelectorAll('#char-table-rows .row').length === 0);
      assert.match(await page.tab.$eval('#char-table .summary', (node) => node.textContent), /^0 /);
    });

    const withLinux = { skip: !linuxCodes && 'no QUILLAN_LINUX_CODES' };
    test('the table matches the Linux quillan-codes --table', withLinux, async () => {
      const text = '漢字かなカナｶﾅABC①髙纊～¬－∥￤';
      await setInput(text);
      await page.runMenu('N2', 'Menu_table');
      await page.tab.waitForFunction((n) => document.querySelector('#char-table .summary').textContent.startsWith(`${n} 文字`),
        {}, [...text].length);
      await page.writeClipboard('untouched');
      await page.tab.click('#char-table .bar button');
      const copied = (await page.readClipboard()).split('\n');
      assert.equal(copied[0] + '\n', header);
      // The last column names the set in the window's words and in the command's: the same
      // set, named alike each time.
      const linux = linuxTable(text);
      const setNames = new Map();
      assert.equal(copied.length - 2, linux.length);
      linux.forEach((line, i) => {
        const mine = copied[i + 1].split('\t');
        const theirs = line.split('\t');
        assert.deepEqual(mine.slice(0, 6), theirs.slice(0, 6), line);
        if (!setNames.has(theirs[6])) setNames.set(theirs[6], mine[6]);
        assert.equal(mine[6], setNames.get(theirs[6]), line);
      });
    });

    test('decode turns a row back into text and names each bad group', async () => {
      await page.choose(1);
      await page.runMenu('N2', 'Menu_decode');
      assert.equal(await page.tab.$eval('#decode', (node) => node.hidden), false);
      assert.equal(await page.tab.$eval('#decode-kind-1', (radio) => radio.checked), true, 'the kind of the clipboard choice');
      assert.equal(await page.focusedId(), 'decode-row');
      for (const { name, kind, row, text, problems } of shared.decoded) {
        await page.retype('#decode-row', row);
        await page.tab.click(`#decode-kind-${kind}`);
        assert.equal(await page.value('#decode-text'), text, name);
        assert.equal(await page.tab.$eval('#decode-problems', (node) => node.textContent), problems, name);
      }
    });

    test('decode offers the kind that reads a row cleanly', async () => {
      await page.runMenu('N2', 'Menu_decode');
      await page.tab.click('#decode-kind-0');
      await page.retype('#decode-row', '6422 867C');
      const offer = await page.tab.$eval('#decode .bar', (bar) => ({ hidden: bar.hidden, text: bar.textContent }));
      assert.equal(offer.hidden, false);
      assert.ok(offer.text.includes('FANUC として読むと問題はありません'), offer.text);
      await page.tab.click('#decode .bar button');
      assert.equal(await page.tab.$eval('#decode-kind-2', (radio) => radio.checked), true);
      assert.equal(await page.tab.$eval('#decode-problems', (node) => node.textContent), '');
      assert.equal(await page.tab.$eval('#decode .bar', (bar) => bar.hidden), true);
      // Hidden, its button takes no place and no Tab stop.
      assert.equal(await page.tab.$eval('#decode .bar button', (button) => button.getClientRects().length), 0);
    });

    test('この行を置き換え puts in the variants of the selected row alone', async () => {
      const replaceRow = '#message-replace-row';
      const disabled = () => page.tab.$eval(replaceRow, (button) => button.disabled);
      const texts = () => page.tab.$$eval('#message-rows .row', (rows) => rows.map((row) => row.querySelectorAll('[role="gridcell"]')[2].textContent));
      await page.runMenu('N2', 'Menu_messages');
      assert.equal(await page.tab.$eval(replaceRow, (button) => button.textContent), noteCases.replaceRow);
      assert.equal(await disabled(), true, 'no table yet');
      await page.writeClipboard('%MA1,1000,1,压力\n%MA2,1001,1,过高\n');
      await page.paste();
      assert.deepEqual(await texts(), ['压力', '过高']);
      assert.equal(await disabled(), false);

      // Beside 異体字に置き換え, and next after it in the Tab order.
      await page.tab.focus('#message-variants');
      await page.tab.keyboard.press('Tab');
      assert.equal(await page.focusedId(), 'message-replace-row');

      // No row selected: said, and the table stays.
      await page.tab.click(replaceRow);
      await page.tab.waitForSelector('dialog.box[open]');
      assert.equal((await page.messageBox()).text, noteCases.chooseRowToReplace);
      await page.tab.click('dialog.box button');
      await page.tab.waitForFunction(() => !document.querySelector('dialog.box'));
      assert.deepEqual(await texts(), ['压力', '过高']);

      await page.tab.click('#message-rows .row[data-index="1"]');
      await page.tab.click(replaceRow);
      assert.deepEqual(await texts(), ['压力', '過高']);
      assert.equal(await page.tab.$eval('#message-rows .row.current', (row) => row.dataset.index), '1', 'the row stays selected');
      assert.deepEqual(page.errors, []);
    });

    // Last: it reloads the page.
    test('the message table converts pasted lines, copies them and keeps its byte limit', async () => {
      const lines = '漢字のメッセージ\nALARM 1 ①\n';
      const forms = ['@0234413B7A244E25612543253B213C253801@', 'ALARM 1 @022D2101@'];
      await page.runMenu('N2', 'Menu_messages');
      assert.equal(await page.tab.$eval('#messages', (node) => node.hidden), false);
      await page.writeClipboard(lines);
      await page.paste();
      const shown = () => page.tab.$$eval('#message-rows .row', (rows) =>
        rows.map((row) => [...row.querySelectorAll('[role="gridcell"]')].map((cell) => cell.textContent)));
      let rows = await shown();
      assert.deepEqual(rows.map((row) => row.slice(2, 5)), [['漢字のメッセージ', forms[0], '38'], ['ALARM 1 ①', forms[1], '18']]);
      assert.equal(rows[0][5], '');
      assert.match(rows[1][5], /JIS X 0208 の外/);

      await page.writeClipboard('untouched');
      await page.tab.click('#messages .bar button:nth-of-type(3)');
      const copied = await page.readClipboard();
      assert.equal(copied, `${forms.join('\n')}\n`);
      if (linuxCodes) {
        // It says on standard error, and in its status, that a form holds a character outside JIS X 0208.
        const linux = spawnSync(linuxCodes, ['--messages'], { input: lines, stdio: ['pipe', 'pipe', 'ignore'] });
        assert.equal(copied, linux.stdout.toString());
      }
      // すべてコピー of a large table after the browser's click ran out: its button copies it.
      await page.writeClipboard('untouched');
      await page.refuseNextCopy(true);
      await page.tab.click('#messages .bar button:nth-of-type(3)');
      assert.deepEqual((await page.messageBox()).buttons, ['クリップボードにコピー', 'OK']);
      await page.tab.click('dialog.box button');
      assert.equal(await page.readClipboard(), copied);
      await page.tab.waitForFunction(() => !document.querySelector('dialog.box'));

      // Full-width digits, as an IME in full-width mode types them; Enter shows the limit kept.
      await page.retype('#message-limit', '４０');
      await page.tab.keyboard.press('Enter');
      assert.equal(await page.value('#message-limit'), '40');
      assert.equal(await page.tab.$eval('#messages', (node) => node.hidden), false);
      // F8 goes to the row with a problem; the filter shows only such rows.
      await page.tab.keyboard.press('F8');
      assert.equal(await page.tab.$eval('#message-rows .row.current', (row) => row.dataset.index), '1');
      await page.tab.click('#message-problems-only');
      assert.equal((await shown()).length, 1);
      await page.tab.click('#message-problems-only');
      assert.equal((await shown()).length, 2);

      // A limit flags the longer form, and is there after a reload.
      await page.retype('#message-limit', '20');
      await page.tab.keyboard.press('Tab');
      rows = await shown();
      assert.match(rows[0][5], /上限のバイト数を超えています/);
      assert.doesNotMatch(rows[1][5], /上限/);
      await page.reload();
      await page.runMenu('N2', 'Menu_messages');
      assert.equal(await page.value('#message-limit'), '20');

      // More than the settings file holds: the largest it holds, shown and kept.
      await page.retype('#message-limit', '5000000000');
      await page.tab.keyboard.press('Tab');
      assert.equal(await page.value('#message-limit'), '2147483647');
      assert.match(await page.tab.evaluate(() => localStorage.getItem('quillan.ini')), /MessageMaxBytes=2147483647/);

      // 異体字に置き換え: Chinese text written with the forms JIS X 0208 holds, as quillan-codes --variants.
      await page.writeClipboard('压力\n');
      await page.paste();
      rows = await shown();
      assert.equal(rows[0][3], '');
      assert.equal(rows[0][5], '1 文字目 「压」: コードページ932にない文字です (压 → 壓)');
      await page.tab.click('#message-variants');
      rows = await shown();
      assert.equal(rows[0][3], '@02545A4E4F01@');
      assert.equal(rows[0][5], '置き換えました: 压 → 壓');
    });
  });
}
