// The disk's texts were set to fit their view in Times New Roman; on a machine with neither it nor
// Liberation Serif (its fontconfig knows only DejaVu), the font the disk carries beside the menu
// keeps every line inside the view, where nothing would let the user read past its right edge.
#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QtTest>

#include "shown_menu.h"
#include "temporary_disk.h"

namespace {

QByteArray Demo_Text(int file_number) {
    QFile file(QString(QUORVANE_DEMO_TEXTS "/qvn%1.dll").arg(file_number));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("Cannot read %s", qPrintable(file.fileName()));
    }
    return file.readAll();
}

// Times New Roman's widths, read straight from a font file with the same metrics, apart from
// whatever face the view itself was given.
qreal Set_Width(const QRawFont& metrics, const QString& line) {
    qreal width = 0;
    for (const QPointF& advance :
         metrics.advancesForGlyphIndexes(metrics.glyphIndexesForString(line))) {
        width += advance.x();
    }
    return width;
}

// The lines that were set to fit the view but run past its edge as the view shows them. The
// disk's texts also hold lines longer than any view, which run past it in every face.
QStringList Cut_Lines(QPlainTextEdit& view) {
    QCoreApplication::processEvents();
    static const QRawFont metrics(QString(QUORVANE_LIBERATION_SERIF), 13.0);
    const qreal room = view.viewport()->width() - 2 * view.document()->documentMargin();
    QStringList cut;
    for (const QString& line : view.toPlainText().split('\n')) {
        if (Set_Width(metrics, line) <= room && view.fontMetrics().horizontalAdvance(line) > room) {
            cut << QString("%1 (in %2)").arg(line, QFontInfo(view.font()).family());
        }
    }
    return cut;
}

}  // namespace

class Text_Fit_Test : public QObject {
    Q_OBJECT

public:
    explicit Text_Fit_Test(toolkit::Application& application) : application_(application) {}

private slots:
    void Every_Line_Of_The_Disk_Fits_Its_View() {
        Temporary_Disk disk;
        for (int n = 1; n <= 6; ++n) {
            disk.Write_Description(n, Demo_Text(n));
        }
        Shown_Menu menu(application_);
        Tform_main& form = menu.Form();
        menu.Open_Programs_At_Once();
        for (const toolkit::Image* button :
             {&form.Img_Lumbo, &form.Img_Ovu, &form.Img_Tovel, &form.Img_Ketrix, &form.Img_Brelo}) {
            menu.Click(*button);
            const QStringList cut = Cut_Lines(menu.Memo_View());
            QVERIFY2(cut.isEmpty(),
                     qPrintable(QString::fromStdString(button->Name()) + ": " + cut.join("; ")));
        }

        menu.Click(form.Img_Historia);
        for (int tick = 0; form.Timer.Enabled() && tick < 100; ++tick) {
            form.Deliver(form.Timer.On_Tick);
        }
        QVERIFY(form.Memo.Visible());
        const QStringList cut = Cut_Lines(menu.Memo_View());
        QVERIFY2(cut.isEmpty(), qPrintable("History: " + cut.join("; ")));
    }

private:
    toolkit::Application& application_;
};

QUORVANE_QT_TEST_MAIN(Text_Fit_Test)
#include "text_fit_test.moc"
