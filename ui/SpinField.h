#pragma once

#include <QAbstractSpinBox>

namespace lintaro {

// A numeric field with arrows whose value is always read from its text, brought into the field's
// bounds. Any whole number may be typed, also one beyond the bounds (QSpinBox would refuse the
// keystroke); the text is brought into bounds when the focus leaves the field, and reading the value
// never depends on that having happened.
class TSpinField : public QAbstractSpinBox {
    Q_OBJECT
public:
    // Starts at `minimum`.
    TSpinField(int minimum, int maximum, QWidget* parent = nullptr);

    // The number shown, brought into bounds; text that is not a whole number reads as the minimum.
    int Value() const;
    // Shows `value` brought into bounds.
    void SetValue(int value);

    // Only digits, "+", "-" and the locale's decimal separator can be typed; only the plain number the
    // text reads as is acceptable as it stands.
    QValidator::State validate(QString& input, int& pos) const override;
    // Rewrites `input` as the number it reads as. The line edit calls it when the focus leaves the field
    // with text that is not acceptable.
    void fixup(QString& input) const override;
    // Steps from the value read and stops at the bounds.
    void stepBy(int steps) override;
    // Wide enough for either bound.
    QSize sizeHint() const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int Bounded(const QString& text) const;

    const int minimum;
    const int maximum;
};

} // namespace lintaro
