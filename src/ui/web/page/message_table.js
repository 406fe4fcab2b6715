// The message table's card: its controls, each event reported to the core's presenter
// (qw_messages_*), and what the presenter asks of the card (Module.quillanMessages).
function buildMessageTable(page) {
  const M = page.M;
  const texts = page.texts;
  const { card, body } = page.toolCard('messages', texts.messageTableTitle);
  card.classList.add('messages');
  const bar = element('div', { className: 'bar' });
  const open = element('button', { type: 'button', textContent: texts.openFile });
  const file = element('input', { type: 'file', hidden: true });
  const paste = element('button', { type: 'button', textContent: texts.pasteLines });
  const copyAll = element('button', { type: 'button', textContent: texts.copyAll });
  const save = element('button', { type: 'button', textContent: texts.saveAs });
  const problemsOnly = element('input', { type: 'checkbox', id: 'message-problems-only' });
  const problemsLabel = element('label', { textContent: texts.problemsOnly, htmlFor: problemsOnly.id });
  const next = element('button', { type: 'button', textContent: texts.nextProblem, id: 'message-next' });
  const limitOnLabel = element('label', { textContent: texts.limitOnLabel, htmlFor: 'message-limit-on' });
  const limitOn = element('select', { id: 'message-limit-on' });
  page.describe.limitBases.forEach((name, basis) => limitOn.append(element('option', { value: String(basis), textContent: name })));
  const variants = element('input', { type: 'checkbox', id: 'message-variants' });
  const variantsLabel = element('label', { textContent: texts.replaceVariants, htmlFor: variants.id });
  const replaceRow = element('button', { type: 'button', textContent: texts.replaceRow, id: 'message-replace-row' });
  const pastedForm = element('select', { id: 'message-pasted-form' });
  page.describe.saveForms.forEach((name, form) => pastedForm.append(element('option', { value: String(form), textContent: name })));
  const pastedFormLabel = element('label', { textContent: texts.saveFormLabel, htmlFor: pastedForm.id });
  const limitLabel = element('label', { textContent: texts.limitLabel, htmlFor: 'message-limit' });
  // Text, not a number box: full-width digits from an IME are digits too, and the core says what
  // it refuses.
  const limit = element('input', { type: 'text', id: 'message-limit', inputMode: 'numeric', size: 8 });
  bar.append(open, file, paste, copyAll, save, variants, variantsLabel, replaceRow, pastedFormLabel, pastedForm, problemsOnly, problemsLabel,
    next, limitOnLabel, limitOn, limitLabel, limit);
  const summary = element('p', { className: 'summary' });
  summary.setAttribute('aria-live', 'polite');
  const holder = element('div', { id: 'message-rows' });
  const list = new RowList(holder, {
    label: texts.messageTableTitle,
    columns: '4em 5em minmax(8em, 1fr) minmax(10em, 2fr) 4em minmax(10em, 1.5fr)',
    source: { rows: (from, count) => page.json(() => M._qw_table_rows(Tables.messageTable, from, count)) },
    onCopy: () => M._qw_messages_copy_all(),
  });
  body.append(bar, holder, summary);

  const putUtf8 = (text) => page.putBytes(new TextEncoder().encode(text));
  // A file as the desktop window opens one: larger than the window takes, or unreadable, it is
  // said so and the table stays as it was.
  const loadFile = (chosen) => {
    // The name goes with whichever event follows: another file may be read in between.
    const named = (event) => {
      putUtf8(chosen.name);
      M._qw_messages_file_name();
      event();
    };
    if (chosen.size > M._qw_messages_largest()) {
      named(() => M._qw_messages_unreadable());
      return;
    }
    chosen.arrayBuffer().then((buffer) => named(() => {
      page.putBytes(new Uint8Array(buffer));
      M._qw_messages_open_bytes();
    }), () => named(() => M._qw_messages_unreadable()));
  };
  const pasted = (text) => {
    putUtf8(text);
    M._qw_messages_pasted();
  };
  const limitTyped = (entered) => {
    putUtf8(limit.value);
    M._qw_messages_limit_typed(entered ? 1 : 0);
  };
  const nextProblem = () => M._qw_messages_next_problem(list.current);

  open.addEventListener('click', () => M._qw_messages_open());
  file.addEventListener('change', () => {
    if (file.files.length) loadFile(file.files[0]);
    file.value = '';
  });
  paste.addEventListener('click', () => M._qw_messages_paste());
  copyAll.addEventListener('click', () => M._qw_messages_copy_all());
  save.addEventListener('click', () => M._qw_messages_save_as());
  next.addEventListener('click', nextProblem);
  problemsOnly.addEventListener('change', () => M._qw_messages_problems_only(problemsOnly.checked ? 1 : 0));
  variants.addEventListener('change', () => M._qw_messages_variants(variants.checked ? 1 : 0));
  replaceRow.addEventListener('click', () => M._qw_messages_replace_row(list.current));
  pastedForm.addEventListener('change', () => M._qw_messages_pasted_form(Number(pastedForm.value)));
  limitOn.addEventListener('change', () => M._qw_messages_limit_on(Number(limitOn.value)));
  // While an IME composes, the box holds no number yet: the limit follows what it commits.
  limit.addEventListener('input', (event) => { if (!event.isComposing) limitTyped(false); });
  // Leaving the box shows the limit as it is kept, as Enter does.
  limit.addEventListener('change', () => limitTyped(true));
  limit.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      limitTyped(true);
    }
  });
  card.addEventListener('keydown', (event) => {
    if (event.key === 'F8') {
      event.preventDefault();
      nextProblem();
    }
  });
  // On the document: outside a text box Firefox sends a paste to the selection's node, not to
  // the focused one.
  document.addEventListener('paste', (event) => {
    const focused = document.activeElement;
    if (card.hidden || !card.contains(focused) || focused === limit) return;
    event.preventDefault();
    pasted(event.clipboardData.getData('text/plain'));
  });
  card.addEventListener('dragover', (event) => {
    event.preventDefault();
    card.classList.add('dropping');
  });
  card.addEventListener('dragleave', () => card.classList.remove('dropping'));
  card.addEventListener('drop', (event) => {
    event.preventDefault();
    card.classList.remove('dropping');
    const dropped = event.dataTransfer;
    if (dropped.files.length) loadFile(dropped.files[0]);
    else pasted(dropped.getData('text/plain'));
  });

  M.quillanMessages = {
    setRows: (count) => {
      const info = page.json(() => M._qw_table_info(Tables.messageTable));
      list.setHeaders(info.headers);
      list.setCount(count);
    },
    setSummary: (text) => { summary.textContent = text; },
    setLimitText: (text) => { limit.value = text; },
    setPastedForm: (form, offered) => {
      pastedForm.value = String(form);
      pastedForm.hidden = !offered;
      pastedFormLabel.hidden = !offered;
    },
    setLimitBasis: (basis) => { limitOn.value = String(basis); },
    enableActions: (enabled) => {
      copyAll.disabled = !enabled;
      save.disabled = !enabled;
      next.disabled = !enabled;
      replaceRow.disabled = !enabled;
    },
    selectRow: (row) => {
      list.moveTo(row, false, false);
      holder.focus();
    },
    askFileToOpen: () => file.click(),
    download: (name, bytes) => {
      const blob = new Blob([bytes], { type: 'application/octet-stream' });
      const link = element('a', { href: URL.createObjectURL(blob), download: name });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },
    // A browser that will not give the clipboard's text: said as a failed read.
    readClipboard: () => {
      if (!navigator.clipboard || !navigator.clipboard.readText) {
        M._qw_messages_paste_failed();
        return;
      }
      navigator.clipboard.readText().then(pasted, () => M._qw_messages_paste_failed());
    },
  };
  M._qw_messages_start();
  return {
    card,
    show: () => {
      card.hidden = false;
      card.scrollIntoView({ block: 'nearest' });
      open.focus();
    },
  };
}
