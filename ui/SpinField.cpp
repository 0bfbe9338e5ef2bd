#include "ui/SpinField.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <limits>
#include <optional>

namespace lintaro {
namespace {

// The value of an optional sign followed by decimal digits and nothing else. Numbers beyond int
// saturate, which keeps them beyond any bounds of the field.
std::optional<int> WholeNumber(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    if (text.isEmpty())
        return std::nullopt;
    constexpr long long Limit = std::numeric_limits<int>::max() + 1LL;
    long long magnitude = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = std::min(magnitude * 10 + (c.unicode() - u'0'), Limit);
    }
    return static_cast<int>(negative ? -magnitude : std::min(magnitude, Limit - 1));
}

bool Typable(QChar c, const QString& decimalPoint) {
    return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || decimalPoint.contains(c);
}

} // namespace

TSpinField::TSpinField(int minimum, int maximum, QWidget* parent)
    : QAbstractSpinBox(parent), minimum(minimum), maximum(maximum) {
    // The arrows are drawn greyed at the bounds; typing can reach a bound too.
    connect(lineEdit(), &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
    SetValue(minimum);
}

int TSpinField::Bounded(const QString& text) const {
    return std::clamp(WholeNumber(text).value_or(minimum), minimum, maximum);
}

int TSpinField::Value() const {
    return Bounded(lineEdit()->text());
}

void TSpinField::SetValue(int value) {
    lineEdit()->setText(QString::number(std::clamp(value, minimum, maximum)));
}

QValidator::State TSpinField::validate(QString& input, int&) const {
    const QString decimalPoint = locale().decimalPoint();
    if (!std::all_of(input.cbegin(), input.cend(), [&](QChar c) { return Typable(c, decimalPoint); }))
        return QValidator::Invalid;
    // Anything else, such as "+7", "007" or "5000", is rewritten by fixup() when the focus leaves.
    return input == QString::number(Bounded(input)) ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinField::fixup(QString& input) const {
    input = QString::number(Bounded(input));
}

void TSpinField::stepBy(int steps) {
    SetValue(Value() + steps);
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

QSize TSpinField::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    // Like QSpinBox: the longer bound, a space, and room for the cursor.
    const int textWidth = std::max(metrics.horizontalAdvance(QString::number(minimum)),
                                   metrics.horizontalAdvance(QString::number(maximum))) +
                          metrics.horizontalAdvance(u' ') + 2;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option,
                                     QSize(textWidth, lineEdit()->sizeHint().height()), this);
}

QAbstractSpinBox::StepEnabled TSpinField::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    const int value = Value();
    StepEnabled enabled = StepNone;
    if (value < maximum)
        enabled |= StepUpEnabled;
    if (value > minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace lintaro
