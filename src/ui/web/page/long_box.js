// A one-line box for texts of any length. A browser's <input> lays out its whole value, which
// takes seconds for a row of millions of characters; this box shows a window of the text in
// the <input> and moves the window with the caret, as the desktop windows' long-line boxes do.
// Up to kWholeUpTo units the <input> simply holds the whole text.
class LongBox {
  static kWholeUpTo = 20000;
  static kSpan = 4000; // units shown at a time
  static kEdge = 400; // the window moves when the caret comes this close to its end

  // options.editable: the user types into it; options.fit(text, caret, firstLine) -> {text,
  // caret} of what the box may hold, or null when it holds `text` as it is (a paste then keeps
  // its first line); options.edited() after each change by the user.
  constructor(input, options = {}) {
    this.input = input;
    this.editable = Boolean(options.editable || options.fit);
    this.fit = options.fit || null;
    this.edited = options.edited || (() => {});
    this.text = '';
    this.offset = 0; // where the shown window starts in the text
    this.shown = 0; // its length
    // A selection past the shown window (units of the text), or null.
    this.wide = null;
    this.composing = false;
    input.spellcheck = false;
    input.autocomplete = 'off';
    const follow = () => this.followCaret();
    input.addEventListener('keyup', follow);
    input.addEventListener('mouseup', follow);
    input.addEventListener('keydown', (event) => this.onKeyDown(event));
    input.addEventListener('copy', (event) => this.onCopy(event, false));
    input.addEventListener('cut', (event) => this.onCopy(event, true));
    input.readOnly = !this.editable;
    if (this.editable) {
      input.addEventListener('compositionstart', () => { this.composing = true; });
      input.addEventListener('compositionend', () => { this.composing = false; this.takeInput(); });
      input.addEventListener('input', (event) => {
        if (!this.composing && !event.isComposing) this.takeInput();
      });
    }
    if (this.fit) input.addEventListener('paste', (event) => this.onPaste(event));
  }

  get windowed() { return this.text.length > LongBox.kWholeUpTo; }

  // A new text, shown from `caret` (its start by default).
  setText(text, caret = 0) {
    this.text = text;
    this.show(caret, caret);
  }

  // The whole text selected, the view on its first characters.
  selectAll() {
    this.show(0, 0);
    this.wide = { start: 0, end: this.text.length };
    this.input.setSelectionRange(0, this.input.value.length, 'backward');
    this.input.scrollLeft = 0;
  }

  selectedText() {
    if (this.wide) return this.text.slice(this.wide.start, this.wide.end);
    return this.input.value.slice(this.input.selectionStart, this.input.selectionEnd);
  }

  // The window around `focus`, with the selection from `anchor` to `focus` (units of the text).
  show(anchor, focus) {
    const text = this.text;
    let start = 0;
    let end = text.length;
    if (this.windowed) {
      start = Math.max(0, Math.min(focus - LongBox.kSpan / 2, text.length - LongBox.kSpan));
      if (start > 0 && isLowSurrogate(text.charCodeAt(start))) --start;
      end = Math.min(text.length, start + LongBox.kSpan);
      if (end < text.length && isLowSurrogate(text.charCodeAt(end))) ++end;
    }
    this.offset = start;
    this.shown = end - start;
    this.input.value = start === 0 && end === text.length ? text : text.slice(start, end);
    const clamp = (at) => Math.max(0, Math.min(at - start, this.shown));
    const from = Math.min(anchor, focus);
    const to = Math.max(anchor, focus);
    this.wide = from < start || to > end ? { start: from, end: to } : null;
    const forward = focus >= anchor;
    this.input.setSelectionRange(clamp(from), clamp(to), forward ? 'forward' : 'backward');
  }

  // After the caret moved: a new window when it comes near the edge of the shown one.
  followCaret() {
    const input = this.input;
    const clamp = (at) => Math.max(0, Math.min(at - this.offset, this.shown));
    const wide = this.wide;
    if (wide && (input.selectionStart !== clamp(wide.start) || input.selectionEnd !== clamp(wide.end))) {
      this.wide = null;
    }
    if (!this.windowed || this.wide || this.composing) return;
    const backward = input.selectionDirection === 'backward';
    const focus = backward ? input.selectionStart : input.selectionEnd;
    const nearStart = focus < LongBox.kEdge && this.offset > 0;
    const nearEnd = focus > this.shown - LongBox.kEdge && this.offset + this.shown < this.text.length;
    if (!nearStart && !nearEnd) return;
    const anchor = backward ? input.selectionEnd : input.selectionStart;
    const keepLeft = input.scrollLeft;
    this.show(this.offset + anchor, this.offset + focus);
    input.scrollLeft = keepLeft;
  }

  onKeyDown(event) {
    const key = event.key;
    if ((event.ctrlKey || event.metaKey) && !event.altKey && key.toLowerCase() === 'a') {
      event.preventDefault();
      this.selectAll();
      return;
    }
    if (!this.windowed || this.composing) return;
    // Home and End go to the ends of the text, not of the shown window.
    if ((key === 'Home' || key === 'End') && !event.altKey) {
      event.preventDefault();
      const input = this.input;
      const backward = input.selectionDirection === 'backward';
      const anchor = this.wide ? (backward ? this.wide.end : this.wide.start)
        : this.offset + (backward ? input.selectionEnd : input.selectionStart);
      const to = key === 'Home' ? 0 : this.text.length;
      this.show(event.shiftKey ? anchor : to, to);
      input.scrollLeft = key === 'Home' ? 0 : input.scrollWidth;
    }
  }

  // A wide selection whole: the window holds only part of it.
  onCopy(event, cut) {
    const wide = this.wide;
    if (!wide || !event.clipboardData) return;
    event.preventDefault();
    event.clipboardData.setData('text/plain', this.text.slice(wide.start, wide.end));
    if (cut && this.editable) {
      this.setText(this.text.slice(0, wide.start) + this.text.slice(wide.end), wide.start);
      this.edited();
    }
  }

  // The text the user typed into the shown window, fitted and put in its place.
  takeInput() {
    const input = this.input;
    const value = input.value;
    // A wide selection goes whole.
    const wide = this.wide || { start: this.offset, end: this.offset + this.shown };
    const before = this.text.slice(0, Math.min(this.offset, wide.start));
    const after = this.text.slice(Math.max(this.offset + this.shown, wide.end));
    this.wide = null;
    const fitted = this.fit ? this.fit(value, input.selectionEnd, false) : null;
    const piece = fitted ? fitted.text : value;
    const caret = before.length + (fitted ? fitted.caret : input.selectionEnd);
    this.text = before + piece + after;
    if (fitted || before || after) {
      this.show(caret, caret);
    } else {
      this.offset = 0;
      this.shown = piece.length;
    }
    this.edited();
  }

  // A paste keeps its first line, fitted, put in place of the selection.
  onPaste(event) {
    if (!event.clipboardData) return;
    event.preventDefault();
    const pasted = event.clipboardData.getData('text/plain');
    const fitted = this.fit(pasted, pasted.length, true);
    const piece = fitted ? fitted.text : pasted;
    const input = this.input;
    const start = this.wide ? this.wide.start : this.offset + input.selectionStart;
    const end = this.wide ? this.wide.end : this.offset + input.selectionEnd;
    this.text = this.text.slice(0, start) + piece + this.text.slice(end);
    this.show(start + piece.length, start + piece.length);
    this.edited();
  }
}

function isLowSurrogate(unit) {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

// Plain text onto the clipboard at once, from within the user's click or key: false when the
// browser did not take it.
function copyToClipboard(text) {
  let taken = false;
  const onCopy = (event) => {
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
    taken = true;
  };
  document.addEventListener('copy', onCopy, true);
  try {
    document.execCommand('copy');
  } catch (e) {
    taken = false;
  } finally {
    document.removeEventListener('copy', onCopy, true);
  }
  return taken;
}
