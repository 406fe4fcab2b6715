// A box owned by the page; the focus goes back where it was once it is closed. `offer`
// ({ caption, click }) adds a button before OK, focused, which closes the box too.
function showMessageBox(page, title, message, offer) {
  const dialog = element('dialog', { className: 'box' });
  const id = `box-${++page.boxCount}`;
  const heading = element('h2', { textContent: title, id: `${id}-title` });
  const text = element('p', { textContent: message, id: `${id}-text` });
  const form = element('form', { method: 'dialog' });
  const ok = element('button', { textContent: page.texts.ok });
  form.append(ok);
  const first = offer ? element('button', { textContent: offer.caption }) : ok;
  if (offer) {
    first.addEventListener('click', offer.click);
    ok.before(first);
  }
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
  first.focus();
}
