// The menu bar from the core's menus; each item hands its command to the core, and an item's
// Ctrl key runs it from anywhere in the main window (page.ctrlKeys).
function buildMenuBar(page) {
  const bar = document.getElementById('menubar');
  bar.setAttribute('aria-label', page.texts.menuBarName);
  for (const menu of page.describe.menus) {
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
        page.ctrlKeys[item.ctrlKey] = item.command;
      }
      entry.addEventListener('click', () => {
        close(true);
        page.M._qw_menu_click(item.command);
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
        page.boxes.Edit1.input.focus();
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
