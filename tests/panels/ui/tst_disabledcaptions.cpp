#include "app/Startup.h"
#include "panels/BarcodeChoices.h"

#include "support/EditorWindow.h"

#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QtTest>

using namespace quillet;

namespace {

// Pixels right of the box or circle that are clearly darker than the grey panel: the
// caption's ink.
int captionInk(QAbstractButton *button)
{
    const QImage image = button->grab().toImage();
    const int captionLeft = button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) + 2;
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = captionLeft; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 150)
                ++ink;
        }
    }
    return ink;
}

} // namespace

class TestDisabledCaptions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        appState() = AppState();
        initialiseAppState(appState(), QCoreApplication::applicationFilePath(), QLocale::ImperialUSSystem);
    }

    // A QR Code's Text Panel disables the styles, the alignment and the digits line; each
    // caption keeps most of the ink it has when enabled, on the panel's grey.
    void disabledCaptionsStayReadable()
    {
        test::EditorWindow e;
        e.prompts.choices.push_back(int(barcodeChoiceLabels(false).indexOf("QR Code, level L (7 %)")));
        e.editor->action("mnuOtherBarcode")->trigger();
        QWidget *panel = e.find<QWidget>("Textpanel");
        QVERIFY(panel->isVisible());
        int disabled = 0;
        for (QAbstractButton *button : panel->findChildren<QAbstractButton *>()) {
            if (!qobject_cast<QCheckBox *>(button) && !qobject_cast<QRadioButton *>(button))
                continue;
            if (!button->isVisible() || button->isEnabled() || button->text().isEmpty())
                continue;
            ++disabled;
            const int greyInk = captionInk(button);
            button->setEnabled(true);
            const int blackInk = captionInk(button);
            button->setEnabled(false);
            QVERIFY2(blackInk > 20 && greyInk * 2 > blackInk,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(button->text()).arg(greyInk).arg(blackInk)));
        }
        QVERIFY(disabled >= 7);   // bold, italic, underline, three alignments, the digits line
    }
};

QTEST_MAIN(TestDisabledCaptions)
#include "tst_disabledcaptions.moc"
