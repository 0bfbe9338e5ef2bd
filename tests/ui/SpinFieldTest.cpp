// The numeric field: what can be typed, what the text reads as, bringing it into bounds when the focus
// leaves, setting values and stepping.
#include "ui/SpinField.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <limits>
#include <memory>

using lintaro::TSpinField;

// Qt Test runs init before and cleanup after every private slot, so each case starts from a new
// window and a field at its minimum. Each slot ending in _data supplies the rows for the slot of
// the same name.
class SpinFieldTest : public QObject {
    Q_OBJECT

    // A window holding the field (4..1000) and a second control to take the focus.
    std::unique_ptr<QWidget> window;
    // Both controls are owned by the window through its layout. They are deleted with it in
    // cleanup, and init replaces them.
    TSpinField* field = nullptr;
    QLineEdit* other = nullptr;

    // Replaces the field's text by typing, as a user would.
    void type(const QString& keys) {
        field->setFocus();
        // Selecting all and pressing Delete clears the old text through the field's own editing,
        // so nothing is left over from earlier typing. keyClicks then sends one key at a time, so
        // the field refuses each bad character on its own: "1a2 b3" leaves "123".
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, keys);
    }

    // Clicks the centre of the up or down button wherever the current style puts it.
    void clickArrow(QStyle::SubControl arrow) {
        QStyleOptionSpinBox option;
        option.initFrom(field);
        // The style is asked to lay out every sub-control, so that it returns a rectangle for the
        // arrow buttons.
        option.subControls = QStyle::SC_All;
        // The button symbols affect the button layout, so the option must match what the field
        // actually shows.
        option.buttonSymbols = field->buttonSymbols();
        const QRect rect = field->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, field);
        QTest::mouseClick(field, Qt::LeftButton, {}, rect.center());
    }

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        field = new TSpinField(4, 1000);
        // The C locale makes "." the decimal separator whatever the machine's locale is. The
        // German test switches to a different locale.
        field->setLocale(QLocale::c());
        other = new QLineEdit;
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(field);
        layout->addWidget(other);
        window->show();
        // The focus tests need an active window. If it never becomes active, the case fails here
        // instead of giving misleading results later.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Deleting the window also deletes the field and the other control, which are its children.
    void cleanup() { window.reset(); }

    void startsAtTheMinimumAndFitsItsBounds() {
        // This field is separate from the one init builds, so that its size can be compared across
        // different bounds.
        TSpinField fresh(-5, 100000);
        QCOMPARE(fresh.text(), QString("-5"));
        fresh.SetValue(-6);
        QCOMPARE(fresh.Value(), -5);
        fresh.SetValue(100001);
        QCOMPARE(fresh.Value(), 100000);
        // The size hint must fit the widest number in the bounds, here "100000". A field with the
        // range -5..1 must ask for less width.
        const int longest = fresh.fontMetrics().horizontalAdvance("100000");
        QVERIFY(fresh.sizeHint().width() > longest);
        QVERIFY(TSpinField(-5, 1).sizeHint().width() < fresh.sizeHint().width());
    }

    // Each row gives the keys typed, the text shown straight after typing, the value read, and the
    // text after the focus leaves. Text outside the bounds stays as typed but reads clamped, so
    // "5000" reads 1000 and "3" reads 4. Text that is not a whole number reads as the minimum: "",
    // "-", "5-5", "12.5". Numbers beyond int's range also read clamped rather than wrapping.
    void typedTextReadsAsABoundedWholeNumber_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("afterLeaving");
        QTest::newRow("within the bounds") << "250"
                                           << "250" << 250 << "250";
        QTest::newRow("above the maximum") << "5000"
                                           << "5000" << 1000 << "1000";
        QTest::newRow("below the minimum") << "3"
                                           << "3" << 4 << "4";
        QTest::newRow("cleared") << ""
                                 << "" << 4 << "4";
        QTest::newRow("negative") << "-7"
                                  << "-7" << 4 << "4";
        QTest::newRow("plus sign") << "+7"
                                   << "+7" << 7 << "7";
        QTest::newRow("leading zeros") << "0050"
                                       << "0050" << 50 << "50";
        // Eleven digits do not fit in an int. This row checks that such text reads as the maximum.
        QTest::newRow("beyond int") << "99999999999"
                                    << "99999999999" << 1000 << "1000";
        QTest::newRow("far below int") << "-99999999999"
                                       << "-99999999999" << 4 << "4";
        QTest::newRow("decimal separator") << "12.5"
                                           << "12.5" << 4 << "4";
        QTest::newRow("sign alone") << "-"
                                    << "-" << 4 << "4";
        QTest::newRow("sign inside") << "5-5"
                                     << "5-5" << 4 << "4";
        QTest::newRow("letters and spaces refused") << "1a2 b3"
                                                    << "123" << 123 << "123";
        QTest::newRow("other separators refused") << "1,5e3"
                                                  << "153" << 153 << "153";
    }
    // The value is checked both before and after leaving the field. Leaving only rewrites the text
    // into bounds; the value read must not change.
    void typedTextReadsAsABoundedWholeNumber() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, value);
        QFETCH(QString, afterLeaving);
        type(keys);
        QCOMPARE(field->text(), shown);
        QCOMPARE(field->Value(), value);
        // Moving the focus to the second control triggers the field's handling of losing the
        // focus.
        other->setFocus();
        QCOMPARE(field->text(), afterLeaving);
        QCOMPARE(field->Value(), value);
    }

    void theLocalesDecimalSeparatorCanBeTyped() {
        // Under the German locale, "," is the decimal separator and "." is refused, so "1.2,5"
        // shows "12,5". It still reads as the minimum, 4, because it is not a whole number.
        field->setLocale(QLocale(QLocale::German, QLocale::Germany));
        type("1.2,5");
        QCOMPARE(field->text(), QString("12,5"));
        QCOMPARE(field->Value(), 4);
    }

    void settingAValueBringsItIntoBounds_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minimum") << 4 << "4";
        QTest::newRow("within") << 500 << "500";
        QTest::newRow("maximum") << 1000 << "1000";
        QTest::newRow("below") << 3 << "4";
        QTest::newRow("negative") << -5 << "4";
        QTest::newRow("above") << 1001 << "1000";
        // The largest int checks that clamping from the top does not overflow.
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << "1000";
    }
    void settingAValueBringsItIntoBounds() {
        QFETCH(int, set);
        QFETCH(QString, shown);
        field->SetValue(set);
        QCOMPARE(field->text(), shown);
        // The expected value is taken from the expected text, so text and value must agree.
        QCOMPARE(field->Value(), shown.toInt());
    }

    // The "how" column chooses the Up or Down key or a mouse click on an arrow button; "times"
    // says how often. A typed start of "5000" reads as 1000, so one Down gives 999. Cleared text
    // reads as 4, so one Up gives 5.
    void stepsByOneAndStopsAtTheBounds_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Up") << "400"
                            << "Up" << 1 << "401";
        QTest::newRow("Down") << "400"
                              << "Down" << 2 << "398";
        QTest::newRow("Up stops at the maximum") << "998"
                                                 << "Up" << 4 << "1000";
        QTest::newRow("Down stops at the minimum") << "6"
                                                   << "Down" << 4 << "4";
        QTest::newRow("up arrow") << "400"
                                  << "up arrow" << 2 << "402";
        QTest::newRow("down arrow") << "400"
                                    << "down arrow" << 1 << "399";
        QTest::newRow("up arrow stops at the maximum") << "999"
                                                       << "up arrow" << 3 << "1000";
        QTest::newRow("down arrow stops at the minimum") << "5"
                                                         << "down arrow" << 3 << "4";
        QTest::newRow("Down from a typed number above") << "5000"
                                                        << "Down" << 1 << "999";
        QTest::newRow("Up from cleared text") << ""
                                              << "Up" << 1 << "5";
    }
    void stepsByOneAndStopsAtTheBounds() {
        QFETCH(QString, start);
        QFETCH(QString, how);
        QFETCH(int, times);
        QFETCH(QString, shown);
        type(start);
        for (int i = 0; i < times; ++i) {
            if (how == "Up")
                QTest::keyClick(field, Qt::Key_Up);
            else if (how == "Down")
                QTest::keyClick(field, Qt::Key_Down);
            else
                clickArrow(how == "up arrow" ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
        }
        QCOMPARE(field->text(), shown);
    }
};

// QTEST_MAIN makes the application object and runs the slots. Because the Q_OBJECT class is
// defined in this .cpp file, its moc output must be included here.
QTEST_MAIN(SpinFieldTest)
#include "SpinFieldTest.moc"
