// The main window: its controls where the shared design puts them, and what the core asks of
// them (MainFormView, Module.quillanView).
const CodeBoxes = ['Edit2', 'Edit3', 'Edit4']; // SJIS, JIS, FANUC rows, as the core numbers them

// The controls in the design's tab order.
function buildMainForm(page) {
  const client = document.getElementById('client');
  const scaled = (pixels) => `calc(${pixels}px * var(--scale))`;
  const controls = [...page.describe.controls].sort((a, b) => a.tabOrder - b.tabOrder);
  const byName = {};
  for (const control of controls) {
    let node;
    if (control.kind === 'label') {
      node = element('span', { textContent: control.caption, id: control.name });
    } else if (control.kind === 'button') {
      node = element('button', { type: 'button', textContent: control.caption, id: control.name });
      const number = Number(control.name.slice(-1));
      node.addEventListener('click', () => page.M._qw_button_click(number));
    } else if (control.kind === 'radio') {
      const radio = element('input', { type: 'radio', name: 'choice', id: control.name });
      radio.addEventListener('change', () => page.M._qw_radio_clicked());
      page.radios.push(radio);
      node = element('label', { className: 'radio' });
      node.append(radio);
      if (control.caption) node.append(control.caption);
      else radio.setAttribute('aria-label', page.describe.choiceNames[page.radios.length - 1]);
    } else {
      node = element('input', { type: 'text', id: control.name });
      page.boxes[control.name] = control.name === 'Edit1' ? buildInputBox(page, node) : new LongBox(node);
      if (control.name !== 'Edit1') node.classList.add('row');
    }
    node.classList.add(`font-${control.font}`);
    Object.assign(node.style, { left: scaled(control.left), top: scaled(control.top),
      width: scaled(control.width), height: scaled(control.height) });
    byName[control.name] = node;
    client.append(node);
  }
  // The labels name the rows beside them for a screen reader.
  byName.Edit1.setAttribute('aria-label', page.texts.inputName);
  [['Edit2', 'Label1'], ['Edit3', 'Label2'], ['Edit4', 'Label3']].forEach(([box, label]) => {
    byName[box].setAttribute('aria-labelledby', label);
  });
}

// The input box: what comes in is fitted by the core (characters code page 932 lacks become
// "?", and the core shows the note of them, showInputNote); Enter converts.
function buildInputBox(page, input) {
  const box = new LongBox(input, {
    fit: (text, caret, firstLine) => {
      page.putText(text);
      const fittedCaret = page.M._qw_fit_input(caret, firstLine ? 1 : 0);
      return fittedCaret < 0 ? null : { text: page.utf16.decode(page.answer()), caret: fittedCaret };
    },
    edited: () => page.M._qw_input_changed(),
  });
  input.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing && !box.composing) {
      event.preventDefault();
      page.M._qw_button_click(1);
    }
  });
  return box;
}

// A note on what came into the input box, shown at once below it as a desktop window shows its
// tooltip, and said by a screen reader; with `offersReplace` its button runs the core's
// 置き換え. It goes after a while or with the next key in the box, Tab aside, which reaches the
// button. The box's tooltip keeps it.
function showReplacedNote(page, input, note, offersReplace, shownMs) {
  let bubble = document.getElementById('replaced-note');
  const hide = () => {
    if (bubble.contains(document.activeElement)) input.focus();
    bubble.hidden = true;
  };
  if (!bubble) {
    bubble = element('div', { id: 'replaced-note', className: 'note' });
    bubble.setAttribute('role', 'status');
    input.after(bubble);
    input.addEventListener('keydown', (event) => { if (event.key !== 'Tab') hide(); });
  }
  bubble.style.left = input.style.left;
  bubble.style.top = `calc(${input.style.top} + ${input.style.height})`;
  bubble.textContent = note;
  if (offersReplace) {
    const replace = element('button', { type: 'button', textContent: page.texts.replaceInInput });
    replace.addEventListener('click', () => page.M._qw_replace_in_input());
    bubble.append(replace);
  }
  bubble.hidden = false;
  clearTimeout(page.noteTimer);
  page.noteTimer = setTimeout(hide, shownMs);
}

// What the core asks of the page (MainFormView).
function mainFormView(page) {
  const rowBox = (box) => page.boxes[CodeBoxes[box]];
  return {
    isTicked: (choice) => page.radios[choice].checked,
    tick: (choice) => { page.radios[choice].checked = true; },
    setCaption: (caption) => {
      document.title = caption;
      document.getElementById('caption').textContent = caption;
    },
    inputText: () => page.boxes.Edit1.text,
    // As a paste puts it: the caret after it, and an open table follows.
    setInputText: (text) => {
      page.boxes.Edit1.setText(text, text.length);
      page.M._qw_input_changed();
    },
    showInputNote: (note, offersReplace, shownMs) => {
      const input = page.boxes.Edit1.input;
      input.title = note;
      showReplacedNote(page, input, note, offersReplace, shownMs);
    },
    clearInput: () => {
      page.boxes.Edit1.setText('');
      page.boxes.Edit1.input.title = '';
      // As a desktop box reports its text changed: an open table follows.
      page.M._qw_input_changed();
    },
    setCodeRow: (box, row) => rowBox(box).setText(row),
    setCodeTip: (box, tip) => { rowBox(box).input.title = tip; },
    selectAll: (box) => rowBox(box).selectAll(),
    copySelection: (box) => {
      const text = rowBox(box).selectedText();
      return text === '' ? 0 : copyToClipboard(text);
    },
    setFanucMark: (tip) => {
      const input = page.boxes.Edit4.input;
      input.classList.toggle('marked', tip !== '');
      const described = document.getElementById('tooltip-texts');
      described.textContent = tip;
      if (tip) input.setAttribute('aria-describedby', 'tooltip-texts');
      else input.removeAttribute('aria-describedby');
    },
    focusInput: () => page.boxes.Edit1.input.focus(),
    showFailure: (message) => page.messageBox(document.title, message),
    // The button's click is the fresh one the browser wants: the core copies within it.
    offerCopy: (message, button, window) => page.messageBox(document.title, message,
      { caption: button, click: () => page.M._qw_copy_offer_taken(window) }),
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
    askProfile: (items, current) => showProfileChoice(page, items, current),
    askProfileFile: () => profileFileInput(page).click(),
  };
}
