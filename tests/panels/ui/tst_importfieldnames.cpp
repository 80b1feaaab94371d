// The Import lists name the fields of the design's merge file when its first line names
// them; the placeholder written stays *Import*[n].
#include "merge/MergeFileMemory.h"
#include "formats/RecentStocks.h"

#include "support/EditorWindow.h"
#include "support/TempFolder.h"
#include "support/TempSettings.h"

#include <QListWidget>
#include <QtTest>

using namespace quillet;
using quillet::test::EditorWindow;

namespace {

QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int row = 1; row <= 4; ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

class ImportFieldNamesTest : public QObject {
    Q_OBJECT
    test::TempSettings m_settings;
private slots:
    void listsShowTheMergeFilesFieldNames()
    {
        test::TempFolder folder;
        EditorWindow e;
        const QString csv = folder.write("list.csv", "Name,Street,City\r\nAnn,1 Oak Rd,X\r\n");
        appState().designFileName = folder.write("labels.frm", "FORMAT2\r\n");
        // Remembered from an earlier print of this design.
        rememberMergeFile(*userSettings(), appState().designFileName, csv, {});
        e.editor->action("mnuTextObject")->trigger();
        const QStringList named{"1 Name", "2 Street", "3 City", "4"};
        QCOMPARE(entries(e.find<QListWidget>("Importlist")), named);
        QCOMPARE(entries(e.find<QListWidget>("Importlist2")), named);
        QCOMPARE(entries(e.find<QListWidget>("Importlist3")), named);
        e.importFields("Importbutton", "Importlist", {2});
        QCOMPARE(appState().design.text(e.selection.selectedObject()->index)->caption, QStringLiteral("*Import*[2]"));

        // Print Control chose a file without a header line: the numbers come back.
        appState().mergeFile = folder.write("plain.csv", "Ann,Paris\r\nBob,Rome\r\n");
        appState().mergeFileDesign = appState().designFileName;
        e.editor->action("mnuTextObject")->trigger();
        QCOMPARE(entries(e.find<QListWidget>("Importlist")), (QStringList{"1", "2", "3", "4"}));
    }
};

QTEST_MAIN(ImportFieldNamesTest)
#include "tst_importfieldnames.moc"
