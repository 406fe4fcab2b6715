// The page's front end: the main window and its tool windows built from the core's description
// of them, every event handed to the core, and `view`, what the core asks of the page. The
// core (the module M) holds every rule and every text; this script maps them onto the page.
const CodeBoxes = ['Edit2', 'Edit3', 'Edit4']; // SJIS, JIS, FANUC rows, as the core numbers them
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
    this.buildMenus();
    this.buildForm();
    this.M.quillanView = this.view();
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

  // The menu bar from the core's menus; each item hands its command to the core.
  buildMenus() {
    const bar = document.getElementById('menubar');
    bar.setAttribute('aria-label', this.texts.menuBarName);
    for (const menu of this.describe.menus) {
      const holder = element('div', { className: 'menu' });
      // One Tab stop for the bar: its first menu; the arrow keys go along it.
      const button = element('button', { type: 'button', id: menu.name, textContent: menu.caption,
        tabIndex: bar.childElementCount ? -1 : 0 });
      button.setAttribute('role', 'menuitem');
      button.setAttribute('aria-haspopup', 'menu');
      button.setAttribute('aria-expanded', 'false');
      const list = element('div', { hidden: true });
      list.setAttribute('role', 'menu');
      list.setAttribute('aria-labelledby', menu.name);
      for (const item of menu.items) {
        if (!item.caption) {
          list.append(element('div', { role: 'separator' }));
          list.lastChild.setAttribute('role', 'separator');
          continue;
        }
        const entry = element('button', { type: 'button', id: item.name, textContent: item.caption, tabIndex: -1 });
        entry.setAttribute('role', 'menuitem');
        if (item.ctrlKey) {
          // The item's key, shown as a desktop menu shows it and run from anywhere in the window.
          entry.setAttribute('aria-keyshortcuts', `Control+${item.ctrlKey}`);
          entry.append(element('span', { className: 'key', textContent: item.shortcut }));
          this.ctrlKeys[item.ctrlKey] = item.command;
        }
        entry.addEventListener('click', () => {
          close(true);
          this.M._qw_menu_click(item.command);
        });
        list.append(entry);
      }
      const items = () => [...list.querySelectorAll('[role="menuitem"]')];
      const open = (focusLast) => {
        for (const other of bar.querySelectorAll('[aria-expanded="true"]')) other.click();
        list.hidden = false;
        button.setAttribute('aria-expanded', 'true');
        const all = items();
        all[focusLast ? all.length - 1 : 0].focus();
      };
      const close = (toButton) => {
        list.hidden = true;
        button.setAttribute('aria-expanded', 'false');
        if (toButton) button.focus();
      };
      button.addEventListener('click', () => (list.hidden ? open(false) : close(false)));
      // The next menu on the bar to the right or left, focused, and opened where `andOpen`.
      const along = (key, andOpen) => {
        const menus = [...bar.querySelectorAll('.menu > button')];
        const next = menus[(menus.indexOf(button) + (key === 'ArrowRight' ? 1 : menus.length - 1)) % menus.length];
        for (const other of menus) other.tabIndex = other === next ? 0 : -1;
        next.focus();
        if (andOpen) next.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true }));
      };
      button.addEventListener('keydown', (event) => {
        if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
          open(event.key === 'ArrowUp');
        } else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
          along(event.key, false);
        } else if (event.key === 'Escape') {
          this.boxes.Edit1.input.focus();
        } else {
          return;
        }
        event.preventDefault();
      });
      list.addEventListener('keydown', (event) => {
        const all = items();
        const at = all.indexOf(document.activeElement);
        if (event.key === 'ArrowDown') all[(at + 1) % all.length].focus();
        else if (event.key === 'ArrowUp') all[(at + all.length - 1) % all.length].focus();
        else if (event.key === 'Home') all[0].focus();
        else if (event.key === 'End') all[all.length - 1].focus();
        else if (event.key === 'Escape') close(true);
        else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
          close(false);
          along(event.key, true);
        } else if (event.key === 'Tab') close(false);
        else return;
        event.preventDefault();
      });
      holder.addEventListener('focusout', (event) => {
        if (!holder.contains(event.relatedTarget)) close(false);
      });
      holder.append(button, list);
      bar.append(holder);
    }
  }

  // The window's controls where the shared design puts them, in its tab order.
  buildForm() {
    const client = document.getElementById('client');
    const scaled = (pixels) => `calc(${pixels}px * var(--scale))`;
    const controls = [...this.describe.controls].sort((a, b) => a.tabOrder - b.tabOrder);
    const byName = {};
    for (const control of controls) {
      let node;
      if (control.kind === 'label') {
        node = element('span', { textContent: control.caption, id: control.name });
      } else if (control.kind === 'button') {
        node = element('button', { type: 'button', textContent: control.caption, id: control.name });
        const number = Number(control.name.slice(-1));
        node.addEventListener('click', () => this.M._qw_button_click(number));
      } else if (control.kind === 'radio') {
        const radio = element('input', { type: 'radio', name: 'choice', id: control.name });
        radio.addEventListener('change', () => this.M._qw_radio_clicked());
        this.radios.push(radio);
        node = element('label', { className: 'radio' });
        node.append(radio);
        if (control.caption) node.append(control.caption);
        else radio.setAttribute('aria-label', this.describe.choiceNames[this.radios.length - 1]);
      } else {
        node = element('input', { type: 'text', id: control.name });
        this.boxes[control.name] = control.name === 'Edit1' ? this.inputBox(node) : new LongBox(node);
        if (control.name !== 'Edit1') node.classList.add('row');
      }
      node.classList.add(`font-${control.font}`);
      Object.assign(node.style, { left: scaled(control.left), top: scaled(control.top),
        width: scaled(control.width), height: scaled(control.height) });
      byName[control.name] = node;
      client.append(node);
    }
    // The labels name the rows beside them for a screen reader.
    byName.Edit1.setAttribute('aria-label', this.texts.inputName);
    [['Edit2', 'Label1'], ['Edit3', 'Label2'], ['Edit4', 'Label3']].forEach(([box, label]) => {
      byName[box].setAttribute('aria-labelledby', label);
    });
  }

  // The input box: what comes in is fitted by the core (characters code page 932 lacks become
  // "?", and the note of them is the box's tooltip); Enter converts.
  inputBox(input) {
    const box = new LongBox(input, {
      fit: (text, caret, firstLine) => {
        this.putText(text);
        const fittedCaret = this.M._qw_fit_input(caret, firstLine ? 1 : 0);
        const fitted = fittedCaret < 0 ? null : { text: this.utf16.decode(this.answer()), caret: fittedCaret };
        const note = this.text(() => this.M._qw_replaced_note());
        if (note) {
          input.title = note;
          this.showNote(input, note);
        }
        return fitted;
      },
      edited: () => this.M._qw_input_changed(),
    });
    input.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.isComposing && !box.composing) {
        event.preventDefault();
        this.M._qw_button_click(1);
      }
    });
    return box;
  }

  // What the input box replaced, shown at once below it as a desktop window shows its tooltip,
  // and said by a screen reader; it goes after a while or with the next key. The box's tooltip
  // keeps it.
  showNote(input, note) {
    let bubble = document.getElementById('replaced-note');
    if (!bubble) {
      bubble = element('div', { id: 'replaced-note', className: 'note' });
      bubble.setAttribute('role', 'status');
      input.after(bubble);
      input.addEventListener('keydown', () => { bubble.hidden = true; });
    }
    bubble.style.left = input.style.left;
    bubble.style.top = `calc(${input.style.top} + ${input.style.height})`;
    bubble.textContent = note;
    bubble.hidden = false;
    clearTimeout(this.noteTimer);
    this.noteTimer = setTimeout(() => { bubble.hidden = true; }, 8000);
  }

  // What the core asks of the page (MainFormView).
  view() {
    const page = this;
    const rowBox = (box) => this.boxes[CodeBoxes[box]];
    return {
      isTicked: (choice) => page.radios[choice].checked,
      tick: (choice) => { page.radios[choice].checked = true; },
      setCaption: (caption) => {
        document.title = caption;
        document.getElementById('caption').textContent = caption;
      },
      inputText: () => page.boxes.Edit1.text,
      clearInput: () => {
        page.boxes.Edit1.setText('');
        page.boxes.Edit1.input.title = '';
        // As a desktop box reports its text changed: an open table follows.
        page.M._qw_input_changed();
      },
      setCodeRow: (box, row) => rowBox(box).setText(row),
      selectAll: (box) => rowBox(box).selectAll(),
      copySelection: (box) => {
        const text = rowBox(box).selectedText();
        return text === '' || copyToClipboard(text);
      },
      setFanucMark: (tip) => {
        const input = page.boxes.Edit4.input;
        input.classList.toggle('marked', tip !== '');
        input.title = tip;
        const described = document.getElementById('tooltip-texts');
        described.textContent = tip;
        if (tip) input.setAttribute('aria-describedby', 'tooltip-texts');
        else input.removeAttribute('aria-describedby');
      },
      focusInput: () => page.boxes.Edit1.input.focus(),
      showFailure: (message) => page.messageBox(document.title, message),
      showAbout: (title, copyright) => page.messageBox(title, `${title}\n${copyright}`),
      close: () => window.close(),
      showCharTable: () => page.charTable(),
      charTableShown: () => Boolean(page.tools.charTable && !page.tools.charTable.card.hidden),
      scheduleTableRefresh: (delay) => {
        clearTimeout(page.refreshTimer);
        page.refreshTimer = setTimeout(() => page.M._qw_table_refresh_due(), delay);
      },
      showDecode: () => page.decode(),
      showMessageTable: () => page.messageTable().show(),
      putClipboardText: (text) => copyToClipboard(text),
    };
  }

  // A box owned by the page; the focus goes back where it was once it is closed.
  messageBox(title, message) {
    const dialog = element('dialog', { className: 'box' });
    const id = `box-${++this.boxCount}`;
    const heading = element('h2', { textContent: title, id: `${id}-title` });
    const text = element('p', { textContent: message, id: `${id}-text` });
    const form = element('form', { method: 'dialog' });
    const ok = element('button', { textContent: this.texts.ok });
    form.append(ok);
    dialog.append(heading, text, form);
    dialog.setAttribute('aria-labelledby', heading.id);
    dialog.setAttribute('aria-describedby', text.id);
    dialog.setAttribute('role', 'alertdialog');
    const back = document.activeElement;
    dialog.addEventListener('close', () => {
      dialog.remove();
      if (back && back.focus) back.focus();
    });
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  }

  // A tool window: a card beside the main window with a title and a close button; Escape
  // closes it too.
  toolCard(name, title) {
    const card = element('section', { className: `window tool ${name}`, id: name, hidden: true });
    const caption = element('div', { className: 'caption' });
    const heading = element('h2', { className: 'title', textContent: title, id: `${name}-title` });
    const close = element('button', { type: 'button', textContent: this.texts.close });
    caption.append(heading, close);
    const body = element('div', { className: 'body' });
    card.append(caption, body);
    card.setAttribute('aria-labelledby', heading.id);
    const hide = () => {
      card.hidden = true;
      this.boxes.Edit1.input.focus();
    };
    close.addEventListener('click', hide);
    card.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.defaultPrevented) hide();
    });
    document.getElementById('desk').append(card);
    return { card, body };
  }

  charTable() {
    if (this.tools.charTable) return this.tools.charTable;
    const { card, body } = this.toolCard('char-table', this.texts.charTableTitle);
    const summary = element('p', { className: 'summary' });
    summary.setAttribute('aria-live', 'polite');
    const copy = element('button', { type: 'button', textContent: this.texts.copy });
    const bar = element('div', { className: 'bar' });
    bar.append(copy, summary);
    const holder = element('div', { id: 'char-table-rows' });
    const info = () => this.json(() => this.M._qw_table_info(Tables.charTable));
    const first = info();
    const columns = this.describe.charTableWidest
      .map((widest, i) => `${Math.max(textWidth(widest, '--fixed'), textWidth(first.headers[i], '--face')) + 16}px`).join(' ');
    const list = new RowList(holder, {
      label: this.texts.charTableTitle,
      columns,
      source: { rows: (from, count) => this.json(() => this.M._qw_table_rows(Tables.charTable, from, count)) },
      onCopy: () => this.M._qw_char_table_copy_key(),
    });
    list.setHeaders(first.headers);
    copy.addEventListener('click', () => this.M._qw_char_table_copy_clicked());
    body.append(bar, holder);
    // What the core's presenter asks of the card.
    const tool = {
      card,
      setRows: (count) => list.setCount(count),
      setSummary: (text) => { summary.textContent = text; },
      clearSelection: () => list.clearSelection(),
      putSelectedRows: () => this.putBytes(new Uint8Array(new Uint32Array(list.selectedRows()).buffer)),
      show: () => {
        const wasHidden = card.hidden;
        card.hidden = false;
        if (wasHidden) card.scrollIntoView({ block: 'nearest' });
        holder.focus();
      },
    };
    this.M.quillanCharTable = tool;
    return (this.tools.charTable = tool);
  }

  decode() {
    if (this.tools.decode) return this.tools.decode;
    const { card, body } = this.toolCard('decode', this.texts.decodeTitle);
    body.classList.add('decode');
    // A caption before each part: a <label> for a box; a group or a text block is named by it.
    const line = (labelText, control) => {
      const row = element('div', { className: 'line' });
      const label = control.tagName === 'INPUT'
        ? element('label', { textContent: labelText, htmlFor: control.id })
        : element('span', { textContent: labelText, id: `${control.id}-label` });
      if (control.tagName !== 'INPUT') control.setAttribute('aria-labelledby', label.id);
      row.append(label, control);
      return row;
    };
    const rowInput = element('input', { type: 'text', id: 'decode-row', placeholder: this.texts.decodeRowPlaceholder });
    const kinds = element('fieldset', { id: 'decode-kinds' });
    const kindRadios = this.describe.decodeKinds.map((name, kind) => {
      const radio = element('input', { type: 'radio', name: 'decode-kind', value: String(kind), id: `decode-kind-${kind}` });
      const label = element('label', { htmlFor: radio.id, textContent: ` ${name}` });
      label.prepend(radio);
      kinds.append(label);
      return radio;
    });
    const textOutput = element('input', { type: 'text', id: 'decode-text' });
    const problems = element('pre', { className: 'problems', id: 'decode-problems' });
    problems.setAttribute('aria-live', 'polite');
    const clean = element('div', { className: 'bar' });
    const cleanMessage = element('span');
    const cleanButton = element('button', { type: 'button' });
    clean.append(cleanMessage, cleanButton);
    const kindLine = line(this.texts.decodeKindLabel, kinds);
    body.append(line(this.texts.decodeRowLabel, rowInput), kindLine,
      line(this.texts.decodeTextLabel, textOutput), line(this.texts.decodeProblemsLabel, problems), clean);
    const rowBox = new LongBox(rowInput, {
      editable: true,
      edited: () => {
        this.putBytes(new TextEncoder().encode(rowBox.text));
        this.M._qw_decode_row_edited();
      },
    });
    const textBox = new LongBox(textOutput);
    kindRadios.forEach((radio, kind) => radio.addEventListener('change', () => this.M._qw_decode_kind_chosen(kind)));
    cleanButton.addEventListener('click', () => this.M._qw_decode_read_as());
    clean.hidden = true;
    // What the core's presenter asks of the card.
    const tool = {
      card,
      tickKind: (kind) => { kindRadios[kind].checked = true; },
      setText: (text) => textBox.setText(text),
      setProblems: (text) => { problems.textContent = text; },
      setCleanAs: (message, button) => {
        clean.hidden = message === '';
        cleanMessage.textContent = message;
        cleanButton.textContent = button;
      },
      show: () => {
        card.hidden = false;
        card.scrollIntoView({ block: 'nearest' });
        rowInput.focus();
      },
    };
    this.M.quillanDecode = tool;
    return (this.tools.decode = tool);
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
