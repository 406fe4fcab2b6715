// A tool window: a card beside the main window with a title and a close button; Escape
// closes it too.
function buildToolCard(page, name, title) {
  const card = element('section', { className: `window tool ${name}`, id: name, hidden: true });
  const caption = element('div', { className: 'caption' });
  const heading = element('h2', { className: 'title', textContent: title, id: `${name}-title` });
  const close = element('button', { type: 'button', textContent: page.texts.close });
  caption.append(heading, close);
  const body = element('div', { className: 'body' });
  card.append(caption, body);
  card.setAttribute('aria-labelledby', heading.id);
  const hide = () => {
    card.hidden = true;
    page.boxes.Edit1.input.focus();
  };
  close.addEventListener('click', hide);
  card.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !event.defaultPrevented) hide();
  });
  document.getElementById('desk').append(card);
  return { card, body };
}
