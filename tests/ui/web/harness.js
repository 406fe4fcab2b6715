// Headless Chromium over the DevTools protocol (puppeteer-core), or Firefox over WebDriver BiDi,
// and the page opened from file:// as a person opens it: no server. Shared by the page tests and
// bench/web.
//   QUILLAN_PAGE       the page (build/web/quillan.html)
//   QUILLAN_CHROMIUM   the browser (/usr/bin/chromium by default)
//   QUILLAN_FIREFOX    a Firefox to drive in place of Chromium (optional)
//   QUILLAN_LINUX_CODES the Linux quillan-codes, where the tests compare with it (optional)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { pathToFileURL } = require('url');
const { before, after } = require('node:test');
const puppeteer = require('puppeteer-core');

const pagePath = path.resolve(process.env.QUILLAN_PAGE ||
  path.join(__dirname, '..', '..', '..', 'build', 'web', 'quillan.html'));
const chromiumPath = process.env.QUILLAN_CHROMIUM || '/usr/bin/chromium';
const firefoxPath = process.env.QUILLAN_FIREFOX || '';
const linuxCodes = process.env.QUILLAN_LINUX_CODES || '';

// Profiles still on disk when the process ends in mid-test (a failed assertion that threw past
// a close, an uncaught error): removed then, so no run leaves one behind.
const liveProfiles = new Set();
// Chromium may still be writing its last files as it goes: a few tries.
const removeProfile = (dir) => {
  fs.rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  liveProfiles.delete(dir);
};
process.on('exit', () => {
  for (const dir of liveProfiles) removeProfile(dir);
});

// A browser on a fresh profile; `jsFlags` go to V8 (--jitless turns WebAssembly off; in Firefox
// a preference does that).
async function startBrowser({ jsFlags } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), firefoxPath ? 'quillan-firefox-' : 'quillan-chromium-'));
  liveProfiles.add(profile);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  if (jsFlags) args.push(`--js-flags=${jsFlags}`);
  // Firefox lets a page read the clipboard only after a click on its own paste prompt, which
  // a test cannot make; its testing preference lifts that, as the clipboard permission does in
  // Chromium.
  const launch = firefoxPath
    ? { browser: 'firefox', executablePath: firefoxPath, extraPrefsFirefox: { 'dom.events.testing.asyncClipboard': true,
      ...(jsFlags === '--jitless' ? { 'javascript.options.wasm': false } : {}) } }
    : { executablePath: chromiumPath, args };
  let browser;
  try {
    browser = await puppeteer.launch({ ...launch, headless: true, userDataDir: profile });
  } catch (error) {
    removeProfile(profile);
    throw error;
  }
  return {
    browser,
    // The page in a context of its own (its own storage), with the clipboard allowed to it;
    // `onNewDocument` runs in the page before its own scripts.
    async open(core, { onNewDocument } = {}) {
      const owned = await browser.createBrowserContext();
      if (!firefoxPath) {
        await owned.overridePermissions('file://', ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
      }
      const tab = await owned.newPage();
      if (onNewDocument) await tab.evaluateOnNewDocument(onNewDocument);
      const quillan = new QuillanPage(tab, owned, core);
      await quillan.load();
      return quillan;
    },
    async close() {
      try {
        await browser.close();
      } finally {
        removeProfile(profile);
      }
    },
  };
}

function pageUrl(core) {
  const url = pathToFileURL(pagePath);
  if (core) url.search = `?core=${core}`;
  return url.href;
}

// The page of one core, with what the tests do to it as a user would.
class QuillanPage {
  constructor(tab, context, core) {
    this.tab = tab;
    this.context = context;
    this.core = core;
    this.errors = [];
    tab.on('pageerror', (error) => this.errors.push(error.message));
  }

  async load() {
    await this.tab.goto(pageUrl(this.core));
    await this.waitReady();
  }

  async reload() {
    await this.tab.reload();
    await this.waitReady();
  }

  async waitReady() {
    await this.tab.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  }

  // Another tab of the page in this page's context: the two share local storage, as two tabs
  // of one browser do. Closing it closes that tab alone.
  async openTab() {
    const tab = await this.context.newPage();
    const other = new QuillanPage(tab, this.context, this.core);
    other.close = () => tab.close();
    await other.load();
    return other;
  }

  coreInUse() {
    return this.tab.evaluate(() => document.documentElement.dataset.core);
  }

  // Button2 (クリアー), then the text typed into Edit1 and Enter.
  async convert(text) {
    await this.tab.click('#Button2');
    await this.tab.focus('#Edit1');
    await this.tab.keyboard.type(text);
    await this.tab.keyboard.press('Enter');
    return this.rows();
  }

  rows() {
    return this.tab.evaluate(() => ['Edit2', 'Edit3', 'Edit4'].map((id) => document.getElementById(id).value));
  }

  value(selector) {
    return this.tab.$eval(selector, (node) => node.value);
  }

  title(selector) {
    return this.tab.$eval(selector, (node) => node.title);
  }

  // RadioButton1-4: 0 SJIS, 1 JIS, 2 FANUC, 3 none.
  async choose(choice) {
    await this.tab.click(`#RadioButton${choice + 1}`);
  }

  chosen() {
    return this.tab.evaluate(() => [1, 2, 3, 4].findIndex((n) => document.getElementById(`RadioButton${n}`).checked));
  }

  readClipboard() {
    return this.tab.evaluate(() => navigator.clipboard.readText());
  }

  writeClipboard(text) {
    return this.tab.evaluate((t) => navigator.clipboard.writeText(t), text);
  }

  // The page's next copy refused as a browser refuses one: with `clickRunOut`, because the
  // user's click or key was too long ago (as navigator.userActivation then says); without, while
  // it still held. The browser's own answers come back after that copy.
  refuseNextCopy(clickRunOut) {
    return this.tab.evaluate((runOut) => {
      Object.defineProperty(navigator, 'userActivation', { value: { isActive: !runOut }, configurable: true });
      document.execCommand = () => {
        delete document.execCommand;
        setTimeout(() => delete navigator.userActivation);
        return false;
      };
    }, clickRunOut);
  }

  // The open message box: its text and its buttons' captions, in order.
  messageBox() {
    return this.tab.$eval('dialog.box[open]', (box) => ({ text: box.querySelector('p').textContent,
      buttons: [...box.querySelectorAll('button')].map((button) => button.textContent) }));
  }

  // Ctrl+V into the focused control, from the browser's own clipboard. Chromium pastes on a
  // synthetic key only when told to.
  async paste() {
    if (firefoxPath) await this.pressWithControl('v');
    else await this.tab.keyboard.press('KeyV', { commands: ['Paste'] });
  }

  async pressWithControl(key) {
    await this.tab.keyboard.down('Control');
    try {
      await this.tab.keyboard.press(key);
    } finally {
      await this.tab.keyboard.up('Control');
    }
  }

  // A box's text replaced by `text` as a user may do it: a click, Ctrl+A, Backspace, the keys.
  // (A driven triple click selects the box's text in Chromium but not in Firefox.)
  async retype(selector, text) {
    await this.tab.click(selector);
    await this.pressWithControl('a');
    await this.tab.keyboard.press('Backspace');
    await this.tab.keyboard.type(text);
  }

  // A menu item run as a mouse user does: the menu, then the item.
  async runMenu(menu, item) {
    await this.tab.click(`#${menu}`);
    await this.tab.click(`#${item}`);
  }

  // その他 > プロファイル… as shown: its items, the one selected, and what names the box.
  async profileChoice() {
    await this.runMenu('N2', 'Menu_profile');
    return this.tab.$eval('dialog#profile-choice[open]', (box) => {
      const named = (attribute) => document.getElementById(box.getAttribute(attribute)).textContent;
      const radios = [...box.querySelectorAll('input[type="radio"]')];
      return { items: radios.map((radio) => radio.parentElement.textContent), selected: radios.findIndex((radio) => radio.checked),
        focused: radios.indexOf(document.activeElement), label: named('aria-labelledby'), description: named('aria-describedby') };
    });
  }

  // The profile choice's item `item` taken with the mouse: the menu, the item, OK.
  async chooseProfile(item) {
    await this.runMenu('N2', 'Menu_profile');
    await this.tab.click(`dialog#profile-choice input[value="${item}"]`);
    await this.tab.click('dialog#profile-choice button');
    await this.tab.waitForFunction(() => !document.querySelector('dialog#profile-choice'));
  }

  focusedId() {
    return this.tab.evaluate(() => document.activeElement && document.activeElement.id);
  }

  async close() {
    await this.context.close();
  }
}

// The rows the Linux quillan-codes gives `text` ([sjis, jis, fanuc]), or null without it.
function linuxRows(text) {
  if (!linuxCodes) return null;
  return ['sjis', 'jis', 'fanuc'].map((row) =>
    execFileSync(linuxCodes, ['-r', row], { input: `${text}\n`, maxBuffer: 64 << 20 })
      .toString('utf8').replace(/\n$/, ''));
}

// The windows' cases that every front end runs (the tables in tests/ui/common), as
// main_form_cases_json prints them.
function mainFormCases() {
  return casesOf('QUILLAN_MAIN_FORM_CASES');
}

// What the input box's note and この行を置き換え show, as input_note_cases_json prints it.
function inputNoteCases() {
  return casesOf('QUILLAN_INPUT_NOTE_CASES');
}

// The JSON that the program the environment variable `variable` names prints.
function casesOf(variable) {
  const program = process.env[variable];
  if (!program) throw new Error(`${variable} names no program`);
  return JSON.parse(execFileSync(process.execPath, [program]).toString('utf8'));
}

// `quillan-codes --table --tsv` of `text`, header line left out, or null without it.
function linuxTable(text) {
  if (!linuxCodes) return null;
  const out = execFileSync(linuxCodes, ['--table', '--tsv'], { input: `${text}\n` }).toString('utf8');
  return out.split('\n').slice(1).filter((line) => line !== '');
}

// About `bytes` bytes of UTF-8 on one line: kana, kanji, half-width katakana and ASCII.
function longJapaneseLine(bytes) {
  const piece = '漢字とかなカナをまぜた一行のテキストｱｲｳ ABC 123、加工プログラム。';
  const pieceBytes = Buffer.byteLength(piece);
  return piece.repeat(Math.ceil(bytes / pieceBytes));
}

// The test file's browser, started before its tests and closed after them, failed or not; the
// returned function gives it.
function browserForFile(options) {
  let browser;
  before(async () => {
    browser = await startBrowser(options);
  });
  after(async () => {
    if (browser) await browser.close();
  });
  return () => browser;
}

// A page on `core` for the suite this is called in: opened before its tests and handed to
// `use`, closed after them.
function pageForSuite(browser, core, use) {
  let page;
  before(async () => {
    page = await browser().open(core);
    use(page);
  });
  after(async () => {
    if (page) await page.close();
  });
}

// Where a case drives what only Chromium offers (its DevTools protocol), or Firefox's driver
// cannot do as a person does.
const inFirefox = Boolean(firefoxPath);

module.exports = { startBrowser, browserForFile, pageForSuite, QuillanPage, pagePath, chromiumPath, inFirefox, linuxCodes, linuxRows,
  linuxTable, longJapaneseLine, mainFormCases, inputNoteCases };
