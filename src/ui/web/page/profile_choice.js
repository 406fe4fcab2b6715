// The profile choice (その他 > プロファイル…): the core's items in a modal box of the page, the
// one in use selected. OK and Enter answer the item selected to the core (qw_profile_chosen);
// キャンセル and Escape answer nothing. The focus goes back where it was, then the core answers.
function showProfileChoice(page, items, current) {
  const texts = page.texts;
  const dialog = element('dialog', { className: 'box choice', id: 'profile-choice' });
  const id = `box-${++page.boxCount}`;
  const heading = element('h2', { textContent: texts.profileTitle, id: `${id}-title` });
  const form = element('form', { method: 'dialog' });
  const group = element('fieldset');
  group.append(element('legend', { textContent: texts.profilePrompt, id: `${id}-prompt` }));
  const radios = items.map((item, index) => {
    const radio = element('input', { type: 'radio', name: `${id}-item`, value: String(index), checked: index === current });
    const label = element('label');
    label.append(radio, item);
    group.append(label);
    return radio;
  });
  const buttons = element('div', { className: 'buttons' });
  const ok = element('button', { textContent: texts.ok });
  const cancel = element('button', { type: 'button', textContent: texts.cancel });
  buttons.append(ok, cancel);
  form.append(group, buttons);
  dialog.append(heading, form);
  dialog.setAttribute('aria-labelledby', heading.id);
  dialog.setAttribute('aria-describedby', `${id}-prompt`);

  const back = document.activeElement;
  let done = false;
  // The answer goes within the click or key that gave it: the core may open a file chooser,
  // which a browser allows only then.
  const finish = (item) => {
    if (done) return;
    done = true;
    dialog.close();
    dialog.remove();
    if (back && back.focus) back.focus();
    if (item >= 0) page.M._qw_profile_chosen(item);
  };
  const selected = () => radios.findIndex((radio) => radio.checked);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    finish(selected());
  });
  cancel.addEventListener('click', () => finish(-1));
  dialog.addEventListener('cancel', (event) => {
    event.preventDefault();
    finish(-1);
  });
  // Where the browser closes the box on Escape without a cancel event first.
  dialog.addEventListener('close', () => finish(-1));
  // Enter on a radio button is OK too, as in a desktop dialog; on a button it is that button's.
  dialog.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing && event.target.tagName !== 'BUTTON') {
      event.preventDefault();
      finish(selected());
    }
  });
  document.body.append(dialog);
  dialog.showModal();
  (radios[current] || ok).focus();
}

// The list file chooser: a file input of the page, read here and handed to the core
// (qw_profile_file_*), as the message table reads the file it opens.
function profileFileInput(page) {
  if (page.profileFile) return page.profileFile;
  const M = page.M;
  const file = element('input', { type: 'file', id: 'profile-file', hidden: true });
  file.setAttribute('aria-label', page.texts.profileTitle);
  // The name goes with whichever event follows: another file may be read in between.
  const named = (chosen, event) => {
    page.putBytes(new TextEncoder().encode(chosen.name));
    M._qw_profile_file_name();
    event();
  };
  const load = (chosen) => {
    if (chosen.size > M._qw_profile_file_largest()) {
      named(chosen, () => M._qw_profile_file_unreadable());
      return;
    }
    chosen.arrayBuffer().then((buffer) => named(chosen, () => {
      page.putBytes(new Uint8Array(buffer));
      M._qw_profile_file_read();
    }), () => named(chosen, () => M._qw_profile_file_unreadable()));
  };
  file.addEventListener('change', () => {
    if (file.files.length) load(file.files[0]);
    file.value = '';
  });
  document.getElementById('Form1').append(file);
  page.profileFile = file;
  return file;
}
