// A list of rows under headers that builds only the rows on screen: a table of a million rows
// costs a screenful. Rows come from `source.rows(first, count)` as [red, cell, cell, …]. One
// row is current (the keyboard's), any number are selected; `onCopy(rows)` takes Ctrl+C.
// Browsers cap an element's height (Chromium near 2^25 px, Firefox lower), so past `maxHeight`
// the scroll range stands for the whole list in proportion, and rows are placed from the view's
// top in the whole list's pixels.
class RowList {
  constructor(element, { label, columns, source, onCopy }) {
    this.element = element;
    this.source = source;
    this.onCopy = onCopy;
    this.count = 0;
    this.current = -1;
    this.anchor = -1;
    this.selected = new Set();
    element.classList.add('rows');
    element.setAttribute('role', 'grid');
    element.setAttribute('aria-label', label);
    element.setAttribute('aria-multiselectable', 'true');
    element.tabIndex = 0;
    element.style.setProperty('--columns', columns);
    this.head = document.createElement('div');
    this.head.className = 'head';
    this.head.setAttribute('role', 'row');
    this.scroller = document.createElement('div');
    this.scroller.className = 'scroller';
    this.spacer = document.createElement('div');
    this.spacer.className = 'spacer';
    this.scroller.append(this.spacer);
    element.append(this.head, this.scroller);
    this.scroller.addEventListener('scroll', () => this.render());
    new ResizeObserver(() => this.render()).observe(this.scroller);
    this.spacer.addEventListener('mousedown', (event) => this.onMouseDown(event));
    element.addEventListener('keydown', (event) => this.onKeyDown(event));
  }

  get rowHeight() {
    return parseFloat(getComputedStyle(this.element).getPropertyValue('--row-height')) ||
      this.head.getBoundingClientRect().height || 18;
  }

  setHeaders(headers) {
    this.head.replaceChildren(...headers.map((text) => {
      const cell = document.createElement('div');
      cell.setAttribute('role', 'columnheader');
      cell.textContent = text;
      return cell;
    }));
  }

  // A new set of rows: the selection goes, the view stays where it was if it can.
  setCount(count) {
    this.count = count;
    this.selected.clear();
    this.current = Math.min(this.current, count - 1);
    this.element.setAttribute('aria-rowcount', String(count + 1));
    this.render();
  }

  clearSelection() {
    this.selected.clear();
    this.render();
  }

  selectedRows() {
    return [...this.selected].sort((a, b) => a - b);
  }

  // The list's size in pixels: `whole` as tall as all rows, the scroll range standing for it,
  // and `scale`, whole pixels to a pixel of scroll.
  geometry() {
    const height = this.rowHeight;
    const client = this.scroller.clientHeight || height * 16;
    const whole = this.count * height;
    const shown = Math.min(whole, RowList.maxHeight);
    const range = shown - client;
    return { height, client, whole, shown, scale: range > 0 ? Math.max(1, (whole - client) / range) : 1 };
  }

  // The view's top in the whole list's pixels: where moveTo put it while the scroll position
  // stays where it left it (a scroll position is rounded), else the scroll position scaled.
  viewTop({ client, whole, scale }) {
    const placed = this.placed;
    if (placed && placed.scrollTop === this.scroller.scrollTop && placed.count === this.count) return placed.top;
    return Math.max(0, Math.min(this.scroller.scrollTop * scale, whole - client));
  }

  render() {
    const geometry = this.geometry();
    const { height, client } = geometry;
    this.element.style.setProperty('--row-height', `${height}px`);
    this.spacer.style.height = `${geometry.shown}px`;
    const top = this.viewTop(geometry);
    const first = Math.max(0, Math.floor(top / height));
    const visible = Math.ceil(client / height) + 1;
    const rows = this.count ? this.source.rows(first, Math.min(visible, this.count - first)) : [];
    this.spacer.replaceChildren(...rows.map((cells, i) => {
      const index = first + i;
      const row = document.createElement('div');
      row.className = 'row';
      row.id = `${this.element.id}-row-${index}`;
      row.dataset.index = String(index);
      row.setAttribute('role', 'row');
      row.setAttribute('aria-rowindex', String(index + 2));
      row.setAttribute('aria-selected', this.selected.has(index) ? 'true' : 'false');
      if (cells[0]) row.classList.add('red');
      if (index === this.current) row.classList.add('current');
      row.style.top = `${this.scroller.scrollTop + index * height - top}px`;
      for (const text of cells.slice(1)) {
        const cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.textContent = text;
        cell.title = text;
        row.append(cell);
      }
      return row;
    }));
    if (this.current >= first && this.current < first + rows.length) {
      this.element.setAttribute('aria-activedescendant', `${this.element.id}-row-${this.current}`);
    } else {
      this.element.removeAttribute('aria-activedescendant');
    }
  }

  // The current row moves to `row`; with `extend` the selection runs from the anchor to it.
  moveTo(row, extend, toggle) {
    if (this.count === 0) return;
    row = Math.max(0, Math.min(row, this.count - 1));
    if (toggle) {
      if (this.selected.has(row)) this.selected.delete(row);
      else this.selected.add(row);
      this.anchor = row;
    } else if (extend && this.anchor >= 0) {
      this.selected.clear();
      for (let i = Math.min(this.anchor, row); i <= Math.max(this.anchor, row); ++i) this.selected.add(i);
    } else {
      this.selected.clear();
      this.selected.add(row);
      this.anchor = row;
    }
    this.current = row;
    const geometry = this.geometry();
    const { height, client } = geometry;
    const rowTop = row * height;
    let top = this.viewTop(geometry);
    if (rowTop < top) top = rowTop;
    else if (rowTop + height > top + client) top = rowTop + height - client;
    this.scroller.scrollTop = top / geometry.scale;
    this.placed = { top, scrollTop: this.scroller.scrollTop, count: this.count };
    this.render();
  }

  onMouseDown(event) {
    const row = event.target.closest('.row');
    if (!row) return;
    // The browser's own focusing would follow, on a row this one replaces: Firefox then
    // leaves the focus on the page's body, and keys miss the list.
    event.preventDefault();
    this.element.focus();
    this.moveTo(Number(row.dataset.index), event.shiftKey, event.ctrlKey || event.metaKey);
  }

  onKeyDown(event) {
    const page = Math.max(1, Math.floor(this.scroller.clientHeight / this.rowHeight) - 1);
    const moves = { ArrowDown: 1, ArrowUp: -1, PageDown: page, PageUp: -page };
    const command = event.ctrlKey || event.metaKey;
    if (event.key in moves) {
      this.moveTo(this.current < 0 ? 0 : this.current + moves[event.key], event.shiftKey, false);
    } else if (event.key === 'Home' || event.key === 'End') {
      this.moveTo(event.key === 'Home' ? 0 : this.count - 1, event.shiftKey, false);
    } else if (command && event.key.toLowerCase() === 'a') {
      for (let i = 0; i < this.count; ++i) this.selected.add(i);
      this.render();
    } else if (command && event.key.toLowerCase() === 'c') {
      this.onCopy(this.selectedRows());
    } else if (event.key === ' ' && this.current >= 0) {
      this.moveTo(this.current, false, command);
    } else {
      return;
    }
    event.preventDefault();
  }
}

// Below every browser's cap on an element's height.
RowList.maxHeight = 1 << 23;
