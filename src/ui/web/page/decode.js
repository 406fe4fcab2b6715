// The decode card: a row of codes read back into text, each event reported to the core's
// presenter, and what the presenter asks of the card (Module.quillanDecode).
function buildDecode(page) {
  const { card, body } = page.toolCard('decode', page.texts.decodeTitle);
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
  const rowInput = element('input', { type: 'text', id: 'decode-row', placeholder: page.texts.decodeRowPlaceholder });
  const kinds = element('fieldset', { id: 'decode-kinds' });
  const kindRadios = page.describe.decodeKinds.map((name, kind) => {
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
  const kindLine = line(page.texts.decodeKindLabel, kinds);
  body.append(line(page.texts.decodeRowLabel, rowInput), kindLine,
    line(page.texts.decodeTextLabel, textOutput), line(page.texts.decodeProblemsLabel, problems), clean);
  const rowBox = new LongBox(rowInput, {
    editable: true,
    edited: () => {
      page.putBytes(new TextEncoder().encode(rowBox.text));
      page.M._qw_decode_row_edited();
    },
  });
  const textBox = new LongBox(textOutput);
  kindRadios.forEach((radio, kind) => radio.addEventListener('change', () => page.M._qw_decode_kind_chosen(kind)));
  cleanButton.addEventListener('click', () => page.M._qw_decode_read_as());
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
  page.M.quillanDecode = tool;
  return tool;
}
