/*
 * Stops a printout from replacing a file the run reads: the output is compared with the design
 * file, then the import file, then the images with fixed names, and the first match decides the
 * message returned.
 */
#include "print/OutputGuard.h"

#include "components/ImageComponent.h"
#include "print/ObjectRenderer.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace quillet {

namespace {

bool sameFile(const QString &a, const QString &b)
{
    // An unset name, such as that of a run without an import file, matches nothing, not even
    // another empty name.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    struct stat first {}, second {};
    // stat follows links, so two names for one file give the same device and inode. If either call
    // fails, the names decide below.
    if (::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // A file that does not exist yet is the same as another only by its name.
    const auto canonical = [](const QString &path) {
        const QFileInfo info(path);
        // Only the folder is resolved, as the file may not exist: with /a linked to /b, /a/x.pdf
        // and /b/x.pdf both become /b/x.pdf. A missing folder resolves to an empty string.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
    };
    return canonical(a) == canonical(b);
}

} // namespace

QString outputOverwritesInput(const QString &outputFile, const FormDesign &design,
                              const QString &designFileName, const QString &importFile)
{
    const QString shown = QDir::toNativeSeparators(outputFile);
    if (sameFile(outputFile, designFileName))
        return QStringLiteral("Nothing was printed: %1 is the design file; choose another "
                              "name for the printout.").arg(shown);
    if (sameFile(outputFile, importFile.trimmed()))
        return QStringLiteral("Nothing was printed: %1 is the import file; choose another "
                              "name for the printout.").arg(shown);
    for (int index : design.graphicsIndexes()) {
        const QString &picture = design.graphics(index)->picture;
        // An imported name is a field marker filled from each record, so it gives no single path
        // to compare.
        if (GraphicsImages::importFieldOf(picture) > 0)
            continue;
        if (sameFile(outputFile, resolveImageFile(picture, designFileName)))
            return QStringLiteral("Nothing was printed: %1 is an image of the design; choose "
                                  "another name for the printout.").arg(shown);
    }
    return {};
}

} // namespace quillet
