// The main window of the page, on each core: conversion, the clipboard choice, what comes into
// Edit1, the FANUC mark and the keyboard.
'use strict';
const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { browserForFile, pageForSuite, inFirefox, linuxCodes, linuxRows, mainFormCases, inputNoteCases } = require('./harness.js');

const shared = mainFormCases();
const noteCases = inputNoteCases();
const keptFlg = (page) => page.tab.evaluate(() => (/^Flg=(-?\d+)/m.exec(localStorage.getItem('quillan.ini') || '') || [])[1]);

// Rows as the Linux quillan-codes prints them (checked against it when it is given).
const conversions = [
  { text: '漢字', rows: ['8ABF 8E9A ', '3441 3B7A ', '7441 7B7A '] },
  { text: 'あA 1', rows: ['82A0 41 20 31 ', '2422 41 20 31 ', '6422 41 20 31 '] },
  { text: 'ｱｲｳ', rows: ['B1 B2 B3 ', 'B1 B2 B3 ', 'B1 B2 B3 '] },
  { text: '①髙', rows: ['8740 FBFC ', '2D21 F67E ', '6D21 1367E '] },
  { text: '～¬', rows: ['8160 81CA ', '2141 224C ', '6141 624C '] },
];

const chromium = browserForFile();

test('with no core asked for, a browser that runs WebAssembly gets that core', async () => {
  const page = await chromium().open(null);
  try {
    assert.equal(await page.coreInUse(), 'wasm');
  } finally {
    await page.close();
  }
});

test('at a phone\'s width the main window and the decode window keep their controls in view', async () => {
  const page = await chromium().open(null);
  try {
    await page.tab.setViewport({ width: 390, height: 844 });
    const outside = await page.tab.evaluate(() => [...document.querySelectorAll('.client > *')]
      .filter((control) => control.getBoundingClientRect().right > document.documentElement.clientWidth)
      .map((control) => control.id || control.textContent));
    assert.deepEqual(outside, []);
    await page.runMenu('N2', 'Menu_decode');
    // Each kind's name on the line of its radio button.
    const wrapped = await page.tab.$$eval('#decode-kinds label', (labels) => labels
      .filter((label) => label.getBoundingClientRect().height > 2 * label.querySelector('input').getBoundingClientRect().height + 4)
      .map((label) => label.textContent));
    assert.deepEqual(wrapped, []);
  } finally {
    await page.close();
  }
});

for (const core of ['wasm', 'js']) {
  describe(`main window (${core})`, () => {
    let page;
    pageForSuite(chromium, core, (opened) => {
      page = opened;
    });

    test('starts on the core asked for, with the input focused', async () => {
      assert.equal(await page.coreInUse(), core);
      assert.equal(await page.focusedId(), 'Edit1');
    });

    test('Enter in Edit1 converts into the three rows', async () => {
      for (const { text, rows } of conversions) {
        assert.deepEqual(await page.convert(text), rows, text);
        const linux = linuxRows(text);
        if (linux) assert.deepEqual(rows, linux, `${text} against the Linux quillan-codes`);
      }
      assert.deepEqual(page.errors, []);
    });

    // A browser lets a page write the clipboard only for a while after a click or key: a copy
    // that came later is no other program's fault, and a button copies the row on its own click.
    test('a copy refused after the click ran out is offered on a button; one refused otherwise is said', async () => {
      const rows = conversions[0].rows;
      await page.choose(1);
      await page.writeClipboard('untouched');
      await page.refuseNextCopy(true);
      await page.convert(conversions[0].text);
      const offer = await page.messageBox();
      assert.match(offer.text, /^処理に時間がかかったため、.*前の内容が残っています/s);
      assert.deepEqual(offer.buttons, ['クリップボードにコピー', 'OK']);
      assert.equal(await page.readClipboard(), 'untouched');
      assert.equal(await page.tab.evaluate(() => document.activeElement.textContent), offer.buttons[0], 'focused');
      await page.tab.click('dialog.box button');
      assert.equal(await page.readClipboard(), rows[1]);
      await page.tab.waitForFunction(() => !document.querySelector('dialog.box'));

      await page.refuseNextCopy(false);
      await page.convert(conversions[0].text);
      const refused = await page.messageBox();
      assert.match(refused.text, /^クリップボードに書き込めません \(ほかのプログラムが使用中です\)/);
      assert.deepEqual(refused.buttons, ['OK']);
      await page.tab.click('dialog.box button');
      await page.tab.waitForFunction(() => !document.querySelector('dialog.box'));
      assert.deepEqual(page.errors, []);
    });

    test('the kept choice ticks its button; Convert copies its row, none copies nothing', async () => {
      for (const { flg, ticked } of shared.shownChoices) {
        await page.tab.evaluate((f) => localStorage.setItem('quillan.ini', `[Main]\nFlg=${f}\n`), flg);
        await page.reload();
        assert.equal(await page.chosen(), ticked === null ? -1 : ticked, `Flg=${flg}`);
      }
      for (const { name, file, ticked } of shared.storedSettings) {
        await page.tab.evaluate((f) => (f === null ? localStorage.removeItem('quillan.ini') : localStorage.setItem('quillan.ini', f)), file);
        await page.reload();
        assert.equal(await page.chosen(), ticked === null ? -1 : ticked, name);
      }
      for (const { flg, copied } of shared.convertCopies) {
        await page.tab.evaluate((f) => localStorage.setItem('quillan.ini', `[Main]\nFlg=${f}\n`), flg);
        await page.reload();
        await page.writeClipboard('untouched');
        assert.deepEqual(await page.convert(shared.convertInput), shared.convertRows);
        assert.equal(await page.readClipboard(), copied === null ? 'untouched' : shared.convertRows[copied], `Flg=${flg}`);
      }
    });

    test('a click ticks its button and the choice is kept, and outlives a reload', async () => {
      for (const { clicked, flg } of shared.clickedChoices) {
        await page.choose(clicked);
        assert.equal(await keptFlg(page), String(flg));
      }

      for (const choice of [2, 1]) {
        await page.choose(choice);
        await page.reload();
        assert.equal(await page.chosen(), choice, 'the choice after a reload');
        assert.match(await page.tab.evaluate(() => localStorage.getItem('quillan.ini')), /^\[Main\]/m);
      }
    });

    test('a paste keeps its first line', async () => {
      for (const { name, text, kept } of shared.incoming) {
        await page.tab.click('#Button2');
        await page.tab.focus('#Edit1');
        await page.tab.keyboard.type('AB');
        await page.tab.keyboard.press('ArrowLeft');
        await page.writeClipboard(text);
        await page.paste();
        assert.equal(await page.value('#Edit1'), `A${kept}B`, name);
      }

      await page.tab.click('#Button2');
      await page.writeClipboard('一行目\r\n二行目\n三行目');
      await page.tab.focus('#Edit1');
      await page.paste();
      assert.equal(await page.value('#Edit1'), '一行目');
      await page.tab.keyboard.press('Enter');
      assert.equal(await page.value('#Edit2'), '88EA 8D73 96DA ');

      // In place of the selection.
      await page.tab.click('#Button2');
      await page.tab.keyboard.type('あいう');
      await page.tab.keyboard.press('ArrowLeft');
      await page.tab.keyboard.down('Shift');
      await page.tab.keyboard.press('ArrowLeft');
      await page.tab.keyboard.up('Shift');
      await page.writeClipboard('X\nY');
      await page.paste();
      assert.equal(await page.value('#Edit1'), 'あXう');
    });

    test('a character outside code page 932 becomes "?" and the input names it', async () => {
      const cases = [
        // Firefox types a character past U+FFFF as its two halves, one input each: still one "?".
        { how: 'typed', text: 'a😀b', shown: 'a?b', sjis: '61 3F 62 ', named: ['😀 U+1F600'] },
        { how: 'typed', text: 'é', shown: '?', sjis: '3F ', named: ['é U+00E9'] },
        { how: 'pasted', text: 'x😀é\nnext', shown: 'x??', sjis: '78 3F 3F ', named: ['😀 U+1F600', 'é U+00E9'] },
      ];
      for (const { how, text, shown, sjis, named } of cases) {
        await page.tab.click('#Button2');
        await page.tab.focus('#Edit1');
        if (how === 'typed') {
          await page.tab.keyboard.type(text);
        } else {
          await page.writeClipboard(text);
          await page.paste();
        }
        assert.equal(await page.value('#Edit1'), shown, `${how} ${text}`);
        const title = await page.title('#Edit1');
        for (const name of named) assert.ok(title.includes(name), `${title} names ${name}`);
        assert.equal(title.split('U+').length - 1, named.length, `${title} names each character once`);
        await page.tab.keyboard.press('Enter');
        assert.equal(await page.value('#Edit2'), sjis);
      }
      await page.tab.click('#Button2');
      assert.equal(await page.title('#Edit1'), '', 'クリアー takes the note away');
    });

    // The note below the box: what it says, and its 置き換え where a "?" has one variant.
    const note = () => page.tab.$eval('#replaced-note', (bubble) => ({
      shown: !bubble.hidden,
      text: [...bubble.childNodes].filter((node) => node.nodeType === Node.TEXT_NODE).map((node) => node.textContent).join(''),
      buttons: [...bubble.querySelectorAll('button')].map((button) => button.textContent),
    }));
    const pasteIntoInput = async (text) => {
      await page.tab.click('#Button2');
      await page.writeClipboard(text);
      await page.tab.focus('#Edit1');
      await page.paste();
    };

    test('the input\'s note offers 置き換え where a "?" has one variant, and its button puts them in', async () => {
      for (const { name, text, fitted, note: said, offered } of noteCases.pasted) {
        await pasteIntoInput(text);
        assert.equal(await page.value('#Edit1'), fitted, name);
        assert.equal(await page.title('#Edit1'), said, name);
        assert.deepEqual(await note(), { shown: true, text: said, buttons: offered ? [noteCases.replaceInInput] : [] }, name);
      }
      const { text, fitted, replaced, replacedNote } = noteCases.pasted.find((pasted) => pasted.offered);
      assert.notEqual(replaced, fitted);

      // By the mouse: the box holds the variants, the note says which went in, the focus is back.
      await pasteIntoInput(text);
      await page.tab.click('#replaced-note button');
      assert.equal(await page.value('#Edit1'), replaced);
      assert.deepEqual(await note(), { shown: true, text: replacedNote, buttons: [] });
      assert.equal(await page.title('#Edit1'), replacedNote);
      assert.equal(await page.focusedId(), 'Edit1');
      // The next key in the box takes the note away; the tooltip keeps it.
      await page.tab.keyboard.press('End');
      assert.equal((await note()).shown, false);
      assert.equal(await page.title('#Edit1'), replacedNote);
      await page.tab.keyboard.press('Enter');
      const rows = await page.rows();
      const linux = linuxRows(replaced);
      if (linux) assert.deepEqual(rows, linux, 'the rows of the text with the variants');

      // By the keyboard: Tab from the box reaches the button and leaves the note shown.
      await pasteIntoInput(text);
      await page.tab.keyboard.press('Tab');
      assert.equal((await note()).shown, true);
      assert.equal(await page.tab.evaluate(() => document.activeElement.closest('#replaced-note') !== null), true);
      await page.tab.keyboard.press('Enter');
      assert.equal(await page.value('#Edit1'), replaced);

      // A key typed in the box takes a note with its button away too.
      await pasteIntoInput(text);
      await page.tab.keyboard.type('x');
      assert.equal((await note()).shown, false);
      assert.equal(await page.value('#Edit1'), `${fitted}x`);
      assert.deepEqual(page.errors, []);
    });

    test('an IME composition is left alone until it is committed', { skip: inFirefox && 'composes through Chromium\'s DevTools protocol' }, async () => {
      await page.tab.click('#Button2');
      await page.tab.focus('#Edit1');
      const session = await page.tab.createCDPSession();
      try {
        await session.send('Input.imeSetComposition', { text: 'é', selectionStart: 1, selectionEnd: 1 });
        assert.equal(await page.value('#Edit1'), 'é', 'while composing');
        await page.tab.keyboard.press('Enter');
        assert.equal(await page.value('#Edit2'), '', 'Enter while composing does not convert');
        await session.send('Input.insertText', { text: 'é' });
      } finally {
        await session.detach();
      }
      assert.equal(await page.value('#Edit1'), '?', 'once committed');
    });

    // The input as a paste puts it, then Enter: long inputs need no key per character.
    const convertPasted = async (text) => {
      await page.tab.click('#Button2');
      await page.writeClipboard(text);
      await page.tab.focus('#Edit1');
      await page.paste();
      await page.tab.keyboard.press('Enter');
    };
    const marked = () => page.tab.$eval('#Edit4', (node) => node.classList.contains('marked'));
    const fanucRow = async () => (await page.value('#Edit4')).trim();

    test('Edit4 is marked with the characters a FANUC control cannot show', async () => {
      for (const { name, input, mark } of shared.fanucMarks) {
        await convertPasted(input);
        assert.equal(await marked(), mark !== '', name);
        // The row follows the mark, as on the desktop.
        assert.equal(await page.title('#Edit4'), mark === '' ? await fanucRow() : `${mark}\n\n${await fanucRow()}`, name);
        if (mark === '') continue;
        await convertPasted(shared.fanucClean.input);
        assert.equal(await marked(), false, name);
        assert.equal(await page.title('#Edit4'), shared.fanucClean.row, name);
        await convertPasted(input);
        await page.tab.click('#Button2');
        assert.equal(await marked(), false, name);
        assert.equal(await page.title('#Edit4'), '', name);
      }
      const { input, listed, lastListed, more } = shared.fanucMarkCap;
      await convertPasted(input);
      const lines = (await page.title('#Edit4')).split('\n');
      assert.equal(lines[listed], lastListed);
      assert.equal(lines[listed + 1], more);
    });

    test('hovering a code box shows its whole row, sixteen groups to a line, as on the desktop', async () => {
      for (const { name, input, tips } of shared.convertedTips) {
        await convertPasted(input);
        assert.deepEqual(await Promise.all(['#Edit2', '#Edit3', '#Edit4'].map((box) => page.title(box))), tips, name);
      }
      await page.tab.click('#Button2');
      assert.deepEqual(await Promise.all(['#Edit2', '#Edit3', '#Edit4'].map((box) => page.title(box))), ['', '', '']);
    });

    test('the PMC menu item copies the input in the PMC message form', async () => {
      await page.tab.click('#Button2');
      await page.tab.keyboard.type('漢字 A');
      await page.writeClipboard('untouched');
      await page.runMenu('N2', 'Menu_pmc');
      const form = await page.readClipboard();
      assert.equal(form, '@0234413B7A01@ A');
      if (linuxCodes) {
        assert.equal(form, execFileSync(linuxCodes, ['-r', 'pmc'], { input: '漢字 A\n' }).toString().replace(/\n$/, ''));
      }
      // The item's key does the same from the input box.
      await page.writeClipboard('untouched');
      await page.tab.focus('#Edit1');
      await page.pressWithControl('KeyM');
      assert.equal(await page.readClipboard(), '@0234413B7A01@ A');
    });

    test('what Convert and Ctrl+M copy is theirs, whatever a box has selected', async () => {
      // Longer than a box shows at once, so that a selection of all of it is the box's own.
      const text = '日本'.repeat(12000);
      const row = '93FA 967B '.repeat(12000);
      const form = `@02${'467C4B5C'.repeat(12000)}01@`;
      await page.choose(0);
      await page.tab.click('#Button2');
      await page.writeClipboard(text);
      await page.tab.focus('#Edit1');
      await page.paste();
      // The input's text all selected, then Enter: the row goes, not the selected text.
      await page.pressWithControl('a');
      await page.tab.keyboard.press('Enter');
      assert.ok((await page.readClipboard()) === row, 'the SJIS row');
      await page.pressWithControl('a');
      await page.pressWithControl('KeyM');
      assert.ok((await page.readClipboard()) === form, 'the input as a message form');
      // In the row box, which Convert left all selected, Ctrl+M still gives the input's form.
      await page.writeClipboard('untouched');
      await page.tab.focus('#Edit2');
      await page.pressWithControl('KeyM');
      assert.ok((await page.readClipboard()) === form, 'the form from the row box');
      await page.tab.click('#Button2');
    });

    test('the keyboard alone reaches every control and runs the menus', async () => {
      await page.choose(0);
      await page.tab.click('#Button2');
      assert.equal(await page.focusedId(), 'Edit1');
      const order = [];
      for (let i = 0; i < 7; ++i) {
        await page.tab.keyboard.press('Tab');
        order.push(await page.focusedId());
      }
      // The radios are one group: Tab stops on the ticked one.
      assert.deepEqual(order, ['Button1', 'Button2', 'Button3', 'Edit2', 'Edit3', 'Edit4', 'RadioButton1']);
      await page.tab.keyboard.press('ArrowDown');
      assert.equal(await page.chosen(), 1, 'arrows move the choice');

      // F10 to the menu bar, ArrowDown opens the menu, End and Enter run the last item.
      await page.tab.focus('#Edit1');
      await page.tab.keyboard.press('F10');
      assert.equal(await page.focusedId(), 'N1');
      await page.tab.keyboard.press('ArrowDown');
      assert.equal(await page.focusedId(), 'Menu_hp');
      await page.tab.keyboard.press('End');
      assert.equal(await page.focusedId(), 'Menu_ver');
      await page.tab.keyboard.press('Enter');
      await page.tab.waitForSelector('dialog.box[open]');
      await page.tab.keyboard.press('Enter');
      // Gone from the page, not only closed: its close event puts the focus back, and might
      // otherwise come after the keys below.
      await page.tab.waitForFunction(() => !document.querySelector('dialog.box'));
      assert.equal(await page.focusedId(), 'N1', 'the focus back where it was');

      // ArrowRight to the other menu; its item opens the per-character table.
      await page.tab.keyboard.press('ArrowRight');
      assert.equal(await page.focusedId(), 'N2');
      await page.tab.keyboard.press('ArrowDown');
      while ((await page.focusedId()) !== 'Menu_table') await page.tab.keyboard.press('ArrowDown');
      await page.tab.keyboard.press('Enter');
      assert.equal(await page.tab.$eval('#char-table', (node) => node.hidden), false);
      assert.equal(await page.focusedId(), 'char-table-rows');
      await page.tab.keyboard.press('Escape');
      assert.equal(await page.tab.$eval('#char-table', (node) => node.hidden), true);
      assert.equal(await page.focusedId(), 'Edit1');
    });
  });
}

// The profile: chosen in the page's own modal box, followed by the FANUC mark, kept over a
// reload; a character list comes from a file the page reads.
for (const core of ['wasm', 'js']) {
  describe(`profile (${core})`, () => {
    let page;
    let dir;
    pageForSuite(chromium, core, (opened) => {
      page = opened;
    });
    before(() => {
      dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quillan-profile-'));
    });
    after(() => {
      if (dir) fs.rmSync(dir, { recursive: true, force: true });
    });
    const marked = () => page.tab.$eval('#Edit4', (node) => node.classList.contains('marked'));
    const mark = async () => (await page.title('#Edit4')).split('\n\n')[0];
    const kept = () => page.tab.evaluate(() => localStorage.getItem('quillan.ini') || '');
    const choiceGone = () => page.tab.waitForFunction(() => !document.querySelector('dialog#profile-choice'));
    const listFile = (name, bytes) => {
      const file = path.join(dir, name);
      fs.writeFileSync(file, bytes);
      return file;
    };
    // The list item's OK asks for a file: given to the page's file input as a user picks one.
    const giveListFile = async (file) => {
      await page.chooseProfile(2);
      const input = await page.tab.waitForSelector('#profile-file', { hidden: true });
      await input.uploadFile(file);
    };

    test('the choice offers the profiles with the one in use selected, and Escape leaves it', async () => {
      const shown = await page.profileChoice();
      assert.equal(shown.items.length, 3);
      assert.match(shown.items[0], /^JIS X 0208 /);
      assert.match(shown.items[1], /^ISO 840 /);
      assert.equal(shown.items[2], '文字リストのファイルを開く…');
      assert.equal(shown.selected, 0);
      assert.equal(shown.focused, 0, 'the selected item has the focus');
      assert.equal(shown.label, 'プロファイル');
      assert.match(shown.description, /^ファナックの行の赤/);
      assert.equal(await page.tab.$eval('dialog#profile-choice', (box) => box.matches(':modal')), true);

      // Escape after moving to ISO 840: nothing chosen, the focus back on the menu.
      await page.tab.keyboard.press('ArrowDown');
      await page.tab.keyboard.press('Escape');
      await choiceGone();
      assert.equal(await page.focusedId(), 'N2');
      await page.convert('ab');
      assert.equal(await marked(), false);
      assert.doesNotMatch(await kept(), /Profile=/);
      assert.equal((await page.profileChoice()).selected, 0);
      await page.tab.click('dialog#profile-choice button:last-child'); // キャンセル
      await choiceGone();
      assert.equal(await page.focusedId(), 'N2');
      assert.deepEqual(page.errors, []);
    });

    test('ISO 840 chosen by the keyboard marks the FANUC row at once, and outlives a reload', async () => {
      await page.convert('ab');
      await page.profileChoice();
      await page.tab.keyboard.press('ArrowDown');
      await page.tab.keyboard.press('Enter');
      await choiceGone();
      assert.equal(await marked(), true, 'the rows shown follow the profile');
      for (const reloaded of [false, true]) {
        if (reloaded) await page.reload();
        await page.convert('ab');
        assert.equal(await marked(), true, `reloaded: ${reloaded}`);
        const lines = (await mark()).split('\n');
        assert.equal(lines[0], 'プロファイル「ISO 840」にない文字:');
        assert.deepEqual(lines.slice(1), ['a U+0061 61 (ASCII)', 'b U+0062 62 (ASCII)']);
        assert.match(await kept(), /^Profile=iso840\r?$/m);
        assert.equal((await page.profileChoice()).selected, 1);
        await page.tab.keyboard.press('Escape');
        await choiceGone();
      }
      await page.convert('AB');
      assert.equal(await marked(), false);
      assert.deepEqual(page.errors, []);
    });

    test('a list file given to the page becomes the profile, kept whole; one that is no list is said', async () => {
      await giveListFile(listFile('kanji.txt', 'ab関\n'));
      await page.tab.waitForFunction(() => /kanji\.txt/.test(localStorage.getItem('quillan.ini') || ''));
      assert.match(await kept(), /^Profile=kanji\.txt\r?$/m);
      for (const reloaded of [false, true]) {
        if (reloaded) await page.reload();
        await page.convert('ab関c');
        assert.deepEqual((await mark()).split('\n'), ['プロファイル「kanji.txt (3 文字)」にない文字:', 'c U+0063 63 (ASCII)'],
          `reloaded: ${reloaded}`);
      }
      const shown = await page.profileChoice();
      assert.equal(shown.items[2], '文字リスト: kanji.txt (3 文字)');
      assert.equal(shown.selected, 2);
      assert.equal(shown.items.length, 4);
      await page.tab.keyboard.press('Escape');
      await choiceGone();

      // Bytes that are no text: said in the page's box, the list still in use. The list item
      // is now the third; the file item the fourth.
      await page.runMenu('N2', 'Menu_profile');
      await page.tab.click('dialog#profile-choice input[value="3"]');
      await page.tab.click('dialog#profile-choice button');
      await choiceGone();
      await (await page.tab.$('#profile-file')).uploadFile(listFile('binary.txt', Buffer.from([0xff, 0xfe, 0x80])));
      await page.tab.waitForSelector('dialog.box[open]');
      const said = await page.messageBox();
      assert.match(said.text, /^binary\.txt は文字リストとして読めません/);
      await page.tab.click('dialog.box button');
      await page.tab.waitForFunction(() => !document.querySelector('dialog.box'));
      assert.match(await kept(), /^Profile=kanji\.txt\r?$/m);

      // Back to the default: no mark for what JIS X 0208 holds.
      await page.chooseProfile(0);
      await page.convert('ab関c');
      assert.equal(await marked(), false);
      assert.match(await kept(), /^Profile=jis0208\r?$/m);
      assert.deepEqual(page.errors, []);
    });
  });
}
