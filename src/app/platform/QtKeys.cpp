/*
 * Translates Qt's key codes and modifier flags into the shortcuts' own types, keeping no state.
 * The two functions split a press between them: `panelKey` folds a shifted symbol back to its key,
 * and only `modifiers` still tells that Shift was down.
 */
#include "app/platform/QtKeys.h"

namespace tarnel::QtKeys {

KeyModifiers modifiers(Qt::KeyboardModifiers qtModifiers)
{
    // Built flag by flag, so one not named here can't upset a comparison: Ctrl with the keypad's 1
    // gives the same set as Ctrl with the top row's.
    KeyModifiers result;
    if (qtModifiers.testFlag(Qt::ControlModifier)) result = result | KeyModifier::ctrl;
    if (qtModifiers.testFlag(Qt::AltModifier)) result = result | KeyModifier::alt;
    if (qtModifiers.testFlag(Qt::MetaModifier)) result = result | KeyModifier::meta;
    if (qtModifiers.testFlag(Qt::ShiftModifier)) result = result | KeyModifier::shift;
    return result;
}

PanelKey panelKey(int qtKey, Qt::KeyboardModifiers qtModifiers)
{
    switch (qtKey) {
    case Qt::Key_A: return PanelKey::a;
    case Qt::Key_C: return PanelKey::c;
    case Qt::Key_D: return PanelKey::d;
    case Qt::Key_E: return PanelKey::e;
    case Qt::Key_H: return PanelKey::h;
    case Qt::Key_I: return PanelKey::i;
    case Qt::Key_K: return PanelKey::k;
    case Qt::Key_L: return PanelKey::l;
    case Qt::Key_N: return PanelKey::n;
    case Qt::Key_P: return PanelKey::p;
    case Qt::Key_R: return PanelKey::r;
    case Qt::Key_T: return PanelKey::t;
    case Qt::Key_U: return PanelKey::u;
    case Qt::Key_V: return PanelKey::v;
    case Qt::Key_Y: return PanelKey::y;
    case Qt::Key_Z: return PanelKey::z;
    // The pairs are those of a US keyboard: Shift+1 arrives as Key_Exclam and leaves as digit1.
    case Qt::Key_0: case Qt::Key_ParenRight: return PanelKey::digit0;
    case Qt::Key_1: case Qt::Key_Exclam: return PanelKey::digit1;
    case Qt::Key_2: case Qt::Key_At: return PanelKey::digit2;
    case Qt::Key_3: case Qt::Key_NumberSign: return PanelKey::digit3;
    case Qt::Key_4: case Qt::Key_Dollar: return PanelKey::digit4;
    case Qt::Key_5: case Qt::Key_Percent: return PanelKey::digit5;
    case Qt::Key_6: case Qt::Key_AsciiCircum: return PanelKey::digit6;
    case Qt::Key_7: case Qt::Key_Ampersand: return PanelKey::digit7;
    case Qt::Key_8: case Qt::Key_Asterisk: return PanelKey::digit8;
    case Qt::Key_9: case Qt::Key_ParenLeft: return PanelKey::digit9;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return PanelKey::leftBracket;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return PanelKey::rightBracket;
    case Qt::Key_Comma: case Qt::Key_Less: return PanelKey::comma;
    case Qt::Key_Slash: case Qt::Key_Question: return PanelKey::slash;
    case Qt::Key_Return: return PanelKey::returnKey;
    // Enter without the keypad flag counts as Return.
    case Qt::Key_Enter: return qtModifiers.testFlag(Qt::KeypadModifier) ? PanelKey::keypadEnter : PanelKey::returnKey;
    // Qt reports Shift+Tab as Key_Backtab, so the direction has to be read from Shift.
    case Qt::Key_Tab: case Qt::Key_Backtab: return PanelKey::tab;
    case Qt::Key_Backspace: return PanelKey::backspace;
    case Qt::Key_Escape: return PanelKey::escape;
    case Qt::Key_PageUp: return PanelKey::pageUp;
    case Qt::Key_PageDown: return PanelKey::pageDown;
    case Qt::Key_Left: return PanelKey::left;
    case Qt::Key_Right: return PanelKey::right;
    case Qt::Key_Down: return PanelKey::down;
    case Qt::Key_Up: return PanelKey::up;
    // A letter not listed, such as B, ends here too: a shortcut on it needs its own case first.
    default: return PanelKey::other;
    }
}

}  // namespace tarnel::QtKeys
