// The per-character table's card: its rows, summary and コピー, each event reported to the
// core's presenter, and what the presenter asks of the card (Module.quillanCharTable).
function buildCharTable(page) {
  const { card, body } = page.toolCard('char-table', page.texts.charTableTitle);
  const summary = element('p', { className: 'summary' });
  summary.setAttribute('aria-live', 'polite');
  const copy = element('button', { type: 'button', textContent: page.texts.copy });
  const bar = element('div', { className: 'bar' });
  bar.append(copy, summary);
  const holder = element('div', { id: 'char-table-rows' });
  const info = () => page.json(() => page.M._qw_table_info(Tables.charTable));
  const first = info();
  const columns = page.describe.charTableWidest
    .map((widest, i) => `${Math.max(textWidth(widest, '--fixed'), textWidth(first.headers[i], '--face')) + 16}px`).join(' ');
  const list = new RowList(holder, {
    label: page.texts.charTableTitle,
    columns,
    source: { rows: (from, count) => page.json(() => page.M._qw_table_rows(Tables.charTable, from, count)) },
    onCopy: () => page.M._qw_char_table_copy_key(),
  });
  list.setHeaders(first.headers);
  copy.addEventListener('click', () => page.M._qw_char_table_copy_clicked());
  body.append(bar, holder);
  // What the core's presenter asks of the card.
  const tool = {
    card,
    setRows: (count) => list.setCount(count),
    setSummary: (text) => { summary.textContent = text; },
    clearSelection: () => list.clearSelection(),
    putSelectedRows: () => page.putBytes(new Uint8Array(new Uint32Array(list.selectedRows()).buffer)),
    show: () => {
      const wasHidden = card.hidden;
      card.hidden = false;
      if (wasHidden) card.scrollIntoView({ block: 'nearest' });
      holder.focus();
    },
  };
  page.M.quillanCharTable = tool;
  return tool;
}
