// The page's front end: the module M's bridge to the page (answers and texts through its
// memory), the window built at start, and the tool windows built when first shown. The core holds
// every rule and every text; the other page scripts map them onto the page.
const Tables = { charTable: 0, messageTable: 1 };

class Page {
  constructor(M) {
    this.M = M;
    this.utf8 = new TextDecoder('utf-8');
    this.utf16 = new TextDecoder('utf-16le');
    this.describe = this.json(() => M._qw_describe_page());
    this.texts = this.describe.texts;
    this.boxes = {};
    this.radios = [];
    this.tools = {};
    this.refreshTimer = 0;
    this.ctrlKeys = {};
    this.boxCount = 0;
  }

  // Answers of the core: its last answer as UTF-8, UTF-16 or JSON.
  answer() {
    const M = this.M;
    const data = M._qw_answer_data();
    return M.HEAPU8.subarray(data, data + M._qw_answer_size());
  }
  text(call) { call(); return this.utf8.decode(this.answer()); }
  json(call) { return JSON.parse(this.text(call)); }
  utf16Text(call) { call(); return this.utf16.decode(this.answer()); }
  bytes(call) { call(); return this.answer().slice(); }

  // Texts to the core through its memory: UTF-16 as it is, lone surrogates included.
  putText(text) {
    const M = this.M;
    const at = M._qw_text_buffer(text.length) >> 1;
    const heap = M.HEAPU16;
    for (let i = 0; i < text.length; ++i) heap[at + i] = text.charCodeAt(i);
  }
  putBytes(bytes) {
    const M = this.M;
    const at = M._qw_byte_buffer(bytes.length);
    M.HEAPU8.set(bytes, at);
  }

  start() {
    this.useDesignFaces();
    buildMenuBar(this);
    buildMainForm(this);
    this.M.quillanView = mainFormView(this);
    // A file dropped anywhere but on the message table would open in place of the page, and
    // the page's text would be lost.
    for (const type of ['dragover', 'drop']) {
      window.addEventListener(type, (event) => {
        if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) event.preventDefault();
      });
    }
    document.addEventListener('keydown', (event) => {
      if (event.key === 'F10' && !event.shiftKey) {
        event.preventDefault();
        document.querySelector('#menubar > .menu > button').focus();
        return;
      }
      const command = this.ctrlKeys[event.key.toUpperCase()];
      if (command !== undefined && event.ctrlKey && !event.altKey && !event.shiftKey &&
          !event.target.closest('.tool, dialog')) {
        event.preventDefault();
        this.M._qw_menu_click(command);
      }
    });
    this.M._qw_start();
    this.boxes.Edit1.input.focus();
  }

  // The design's faces first in the page's font lists, before those that stand in for them.
  useDesignFaces() {
    const root = document.documentElement;
    const { windowFace, fixedFace } = this.describe.design;
    for (const [variable, face] of [['--face', windowFace], ['--fixed', fixedFace]]) {
      const standIns = getComputedStyle(root).getPropertyValue(variable);
      root.style.setProperty(variable, `"${face}", ${standIns}`);
    }
  }

  messageBox(title, message, offer) {
    showMessageBox(this, title, message, offer);
  }

  toolCard(name, title) {
    return buildToolCard(this, name, title);
  }

  // Each tool window is built the first time it is shown.
  charTable() {
    if (!this.tools.charTable) this.tools.charTable = buildCharTable(this);
    return this.tools.charTable;
  }

  decode() {
    if (!this.tools.decode) this.tools.decode = buildDecode(this);
    return this.tools.decode;
  }

  messageTable() {
    if (!this.tools.messageTable) this.tools.messageTable = buildMessageTable(this);
    return this.tools.messageTable;
  }
}

function element(tag, properties = {}) {
  return Object.assign(document.createElement(tag), properties);
}

// A text's width in one of the page's faces (--fixed, --face), for a column that shows it whole.
function textWidth(text, face) {
  const canvas = textWidth.canvas || (textWidth.canvas = document.createElement('canvas'));
  const context = canvas.getContext('2d');
  const style = getComputedStyle(document.body);
  context.font = `${style.fontSize} ${getComputedStyle(document.documentElement).getPropertyValue(face)}`;
  return Math.ceil(context.measureText(text).width);
}
