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
    // The selection in units of the whole text, which may reach past the shown window: the
    // <input> then shows the part of it inside the window.
    this.selection = { anchor: 0, focus: 0 };
    this.composing = false;
    input.spellcheck = false;
    input.autocomplete = 'off';
    const follow = () => this.followCaret();
    input.addEventListener('keyup', follow);
    input.addEventListener('mouseup', follow);
    input.addEventListener('keydown', (event) => {
      this.onKeyDown(event);
      // A held key repeats without a keyup: the window follows after each one's own action.
      if (!event.defaultPrevented) setTimeout(follow, 0);
    });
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

  // The selection's ends in order, where it reaches past the shown window; null where the
  // <input>'s own selection is all of it.
  get wide() {
    const from = Math.min(this.selection.anchor, this.selection.focus);
    const to = Math.max(this.selection.anchor, this.selection.focus);
    return from < this.offset || to > this.offset + this.shown ? { start: from, end: to } : null;
  }

  // A new text, shown from `caret` (its start by default).
  setText(text, caret = 0) {
    this.text = text;
    this.show(caret, caret);
  }

  // The whole text selected, the view on its first characters.
  selectAll() {
    this.show(this.text.length, 0);
    this.input.scrollLeft = 0;
  }

  selectedText() {
    const from = Math.min(this.selection.anchor, this.selection.focus);
    const to = Math.max(this.selection.anchor, this.selection.focus);
    return this.text.slice(from, to);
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
    this.selection = { anchor, focus };
    const from = this.clamp(Math.min(anchor, focus));
    const to = this.clamp(Math.max(anchor, focus));
    this.input.setSelectionRange(from, to, focus >= anchor ? 'forward' : 'backward');
  }

  // A place in the text as a place in the shown window.
  clamp(at) {
    return Math.max(0, Math.min(at - this.offset, this.shown));
  }

  // After the user moved the caret or the selection in the <input>: the selection in the whole
  // text, and a new window when the caret comes near the edge of the shown one. A selection
  // that keeps its anchor keeps it in the text, even where the window no longer shows it.
  followCaret() {
    if (this.composing) return;
    const input = this.input;
    const backward = input.selectionDirection === 'backward';
    const shownAnchor = backward ? input.selectionEnd : input.selectionStart;
    const shownFocus = backward ? input.selectionStart : input.selectionEnd;
    const { anchor: oldAnchor, focus: oldFocus } = this.selection;
    if (shownAnchor === this.clamp(oldAnchor) && shownFocus === this.clamp(oldFocus)) return;
    const anchor = shownAnchor !== shownFocus && shownAnchor === this.clamp(oldAnchor)
      ? oldAnchor : this.offset + shownAnchor;
    const focus = this.offset + shownFocus;
    this.selection = { anchor, focus };
    if (!this.windowed) return;
    const nearStart = shownFocus < LongBox.kEdge && this.offset > 0;
    const nearEnd = shownFocus > this.shown - LongBox.kEdge && this.offset + this.shown < this.text.length;
    if (!nearStart && !nearEnd) return;
    const keepLeft = input.scrollLeft;
    this.show(anchor, focus);
    input.scrollLeft = keepLeft;
  }

  onKeyDown(event) {
    const key = event.key;
    const plain = !event.altKey && !event.shiftKey && !event.ctrlKey && !event.metaKey;
    if ((event.ctrlKey || event.metaKey) && !event.altKey && key.toLowerCase() === 'a') {
      event.preventDefault();
      this.selectAll();
      return;
    }
    if (this.composing) return;
    this.followCaret();
    // Left and Right end a selection at its own ends, which the window may not show.
    const wide = this.wide;
    if (wide && plain && (key === 'ArrowLeft' || key === 'ArrowRight')) {
      event.preventDefault();
      const to = key === 'ArrowLeft' ? wide.start : wide.end;
      this.show(to, to);
      return;
    }
    if (!this.windowed) return;
    // Home and End go to the ends of the text, not of the shown window.
    if ((key === 'Home' || key === 'End') && !event.altKey) {
      event.preventDefault();
      const to = key === 'Home' ? 0 : this.text.length;
      this.show(event.shiftKey ? this.selection.anchor : to, to);
      this.input.scrollLeft = key === 'Home' ? 0 : this.input.scrollWidth;
    }
  }

  // A wide selection whole: the window holds only part of it.
  onCopy(event, cut) {
    this.followCaret();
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
    // Firefox types a character past U+FFFF as its two halves, one input each: a first half
    // before the caret waits for the second, or each would become a "?" of its own.
    const caret = input.selectionEnd;
    const half = isHighSurrogate(value.charCodeAt(caret - 1)) && !isLowSurrogate(value.charCodeAt(caret));
    const fitted = this.fit && !half ? this.fit(value, caret, false) : null;
    const piece = fitted ? fitted.text : value;
    const at = before.length + (fitted ? fitted.caret : caret);
    this.text = before + piece + after;
    if (fitted || before || after) {
      this.show(at, at);
    } else {
      this.offset = 0;
      this.shown = piece.length;
      this.selection = { anchor: at, focus: at };
    }
    this.edited();
  }

  // A paste keeps its first line, fitted, put in place of the selection.
  onPaste(event) {
    if (!event.clipboardData) return;
    event.preventDefault();
    this.followCaret();
    const pasted = event.clipboardData.getData('text/plain');
    const fitted = this.fit(pasted, pasted.length, true);
    const piece = fitted ? fitted.text : pasted;
    const start = Math.min(this.selection.anchor, this.selection.focus);
    const end = Math.max(this.selection.anchor, this.selection.focus);
    this.text = this.text.slice(0, start) + piece + this.text.slice(end);
    this.show(start + piece.length, start + piece.length);
    this.edited();
  }
}

function isLowSurrogate(unit) {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

function isHighSurrogate(unit) {
  return unit >= 0xd800 && unit <= 0xdbff;
}

// When the user last clicked or pressed a key, for a browser without navigator.userActivation.
let activatedAt = 0;
for (const type of ['keydown', 'click']) document.addEventListener(type, () => { activatedAt = performance.now(); }, true);

// Plain text onto the clipboard at once, from within the user's click or key, as the core's
// ClipboardCopy has it: 0 taken, 1 refused, 2 refused because the click or key was too long ago
// (a browser lets a page write the clipboard only for some 5 seconds after it).
function copyToClipboard(text) {
  let taken = false;
  // Caught on its way down and stopped there: the focused box's own copy handler would
  // otherwise put its selection in place of the text.
  const onCopy = (event) => {
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
    event.stopPropagation();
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
  const activation = navigator.userActivation;
  return taken ? 0 : (activation ? !activation.isActive : performance.now() - activatedAt > 4000) ? 2 : 1;
}
