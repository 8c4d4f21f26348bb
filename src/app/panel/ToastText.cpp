#include "app/panel/ToastText.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

namespace tarnel {

namespace {

constexpr QChar ellipsis(0x2026);

// Where the text's last sentence starts; 0 when it has one sentence only.
qsizetype lastSentenceStart(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, text);
    finder.toEnd();
    qsizetype start = 0;
    // The end itself is a boundary, and so is one just before trailing blanks.
    while (finder.toPreviousBoundary() > 0) {
        start = finder.position();
        if (!text.mid(start).trimmed().isEmpty()) return start;
    }
    return 0;
}

}  // namespace

int ToastText::lineCount(const QString& text, const QFont& font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QString ToastText::shortened(const QString& text, const QFont& font, qreal width, int lines)
{
    if (width <= 0 || lines <= 0 || lineCount(text, font, width) <= lines) return text;
    const qsizetype start = lastSentenceStart(text);
    const QString last = text.mid(start).trimmed();
    const QString head = text.left(start).trimmed();
    const auto joined = [&head, &last](qsizetype kept) {
        QString words = head.left(kept).trimmed();
        // The ellipsis takes the place of the mark that would have led on.
        while (!words.isEmpty() && (words.back() == QLatin1Char(':') || words.back() == QLatin1Char(',') ||
                                    words.back() == QLatin1Char(';')))
            words.chop(1);
        return words + ellipsis + QLatin1Char(' ') + last;
    };
    if (head.isEmpty() || lineCount(joined(0), font, width) > lines) return text;
    // The most of the head that fits beside the last sentence, then back to the word it breaks.
    qsizetype fits = 0;
    qsizetype over = head.size();
    while (over - fits > 1) {
        const qsizetype middle = fits + (over - fits) / 2;
        (lineCount(joined(middle), font, width) <= lines ? fits : over) = middle;
    }
    if (const qsizetype blank = head.lastIndexOf(QLatin1Char(' '), fits); blank > 0 && fits < head.size() &&
                                                                          !head.at(fits).isSpace())
        fits = blank;
    return joined(fits);
}

}  // namespace tarnel

#include "moc_ToastText.cpp"
