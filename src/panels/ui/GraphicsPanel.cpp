/*
 * Lets the user choose, reproportion, rotate or replace by an import field the picture of the
 * selected graphics object. The button and label handlers first ask selectedImage() for a valid
 * object, and the geometry commands then load the picture through loadedImage() to learn its real
 * size. Changes go through DesignEdits, with related ones grouped between beginCommand and
 * endCommand, and the selection handles are redrawn afterwards where the frame may have changed.
 * The Import button's caption doubles as the open or closed state of its list.
 */
#include "panels/ui/GraphicsPanel.h"

#include "app/DialogFolder.h"

#include "app/AppState.h"
#include "app/Prompts.h"
#include "components/ImageComponent.h"
#include "editor/DesignEdits.h"
#include "editor/ObjectSelection.h"
#include "panels/ImageSizing.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>

namespace quillet {

namespace {

// Not just a label: importButtonClicked() compares the caption with this text to tell the second
// click from the first.
const QString kOkImport = QStringLiteral("OK Im&port");

// Runs a command when the label it watches is clicked.
class ClickFilter : public QObject {
public:
    // The label becomes the parent, so the filter is deleted with it and the caller need not keep
    // the pointer.
    ClickFilter(QLabel *label, std::function<void()> command)
        : QObject(label), m_command(std::move(command))
    {
        label->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_command();
            // Returning true consumes the release, so the label does not process it as well.
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_command;
};

} // namespace

// Picturefile and Importlist2 must already be children of the frame, because they are looked up by
// name and used at once; the other controls are created here.
GraphicsPanel::GraphicsPanel(PanelContext &context, QFrame *frame)
    : ObjectPanel(context, frame),
      m_fileLabel(new QLabel(QStringLiteral("Graphics File Name"), frame)),
      m_pictureFile(frame->findChild<QLabel *>(QStringLiteral("Picturefile"))),
      m_importButton(new QPushButton(QStringLiteral("Im&port "), frame)),
      m_importList(frame->findChild<QListWidget *>(QStringLiteral("Importlist2"))),
      m_reproportion(new QPushButton(QStringLiteral("Rep&roportion"), frame)),
      m_rotate(new QPushButton(QStringLiteral("Rot&ate"), frame))
{
    // Two columns with a 4 pixel gap fill the frame between 8 pixel margins. With a width of 200
    // the left column is 100 wide and the right one starts at 112 and is 96 wide, so it ends at
    // 208, as the full-width labels do.
    const int width = frame->width() - 16;
    m_fileLabel->setObjectName(QStringLiteral("Thelabel1"));
    m_fileLabel->setGeometry(8, 28, width, 18);
    m_pictureFile->setGeometry(8, 48, width, 40);
    m_pictureFile->setWordWrap(true);
    m_importButton->setObjectName(QStringLiteral("Importbutton2"));
    m_importButton->setGeometry(8, 96, width / 2, 26);
    m_importList->setGeometry(8, 126, width / 2, 120);
    m_importList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_importList->hide();
    m_reproportion->setObjectName(QStringLiteral("Reproportionbutton"));
    m_reproportion->setGeometry(8 + width / 2 + 4, 96, width - width / 2 - 4, 26);
    m_rotate->setObjectName(QStringLiteral("Rotatebutton"));
    m_rotate->setGeometry(8 + width / 2 + 4, 126, width - width / 2 - 4, 26);
    // Snap-to-Grid is the editor's command; it connects by name.
    auto *snap = new QPushButton(QStringLiteral("Snap-to-&Grid"), frame);
    snap->setObjectName(QStringLiteral("Snapbutton3"));
    snap->setGeometry(8 + width / 2 + 4, 156, width - width / 2 - 4, 26);
    snap->setEnabled(false);

    new ClickFilter(m_fileLabel, [this] {
        if (const auto ref = selectedImage())
            chooseGraphicsFile(*ref);
    });
    new ClickFilter(m_pictureFile, [this] {
        if (const auto ref = selectedImage()) {
            chooseGraphicsFile(*ref);
            m_context.selection.showHandles(ref);
        }
    });
    QObject::connect(m_importButton, &QPushButton::clicked, m_importButton, [this] { importButtonClicked(); });
    QObject::connect(m_reproportion, &QPushButton::clicked, m_reproportion, [this] {
        // Gives the focus away from the button before the object changes.
        m_context.focusUtility();
        if (const auto ref = selectedImage())
            reproportionImage(*ref);
    });
    QObject::connect(m_rotate, &QPushButton::clicked, m_rotate, [this] {
        m_context.focusUtility();
        if (const auto ref = selectedImage())
            rotateImage(*ref);
    });
}

QString GraphicsPanel::imageFileFilter()
{
    // Each description is followed by its patterns, with a bar between the parts, so a new image
    // format has to be added to both the first description and its pattern list.
    return QStringLiteral("Images (*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.svg)|"
                          "*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.tif;*.tiff;*.svg|All Files (*.*)|*.*");
}

QString GraphicsPanel::vectorRotationMessage()
{
    return QStringLiteral("Only raster images (not vector images) can be rotated.");
}

QString GraphicsPanel::unreadableImageMessage(const QString &fileName)
{
    return QStringLiteral("%1 could not be read as an image.").arg(QFileInfo(fileName).fileName());
}

// An index means something only within its index space, so the space is checked before the index
// is looked up among the graphics. A selection whose object no longer exists also gives nothing.
std::optional<ObjectRef> GraphicsPanel::selectedImage() const
{
    const auto ref = m_context.selection.selectedObject();
    if (!ref || ref->space != IndexSpace::Graphics || !m_context.state.design.graphics(ref->index))
        return std::nullopt;
    return ref;
}

void GraphicsPanel::load(const ObjectRef &ref)
{
    if (const GraphicsObject *image = m_context.state.design.graphics(ref.index))
        m_pictureFile->setText(image->tag);
    // Closing the list and restoring the caption together makes the next Import click open the
    // list, instead of writing a row left over from the previous object.
    m_importList->hide();
    m_importButton->setText(QStringLiteral("Im&port "));
}

// A blank picture name ends here before any file is tried, and an image that loads but is null
// counts as not loaded. The name is resolved with the design's file name, so callers must pass the
// object's stored name as it is.
std::optional<ImageComponent> GraphicsPanel::loadedImage(const GraphicsObject &object) const
{
    if (object.picture.trimmed().isEmpty())
        return std::nullopt;
    ImageComponent image;
    if (!image.load(resolveImageFile(object.picture, m_context.state.designFileName)) || image.isNull())
        return std::nullopt;
    image.turnTo(object.quarterTurns);
    return image;
}

// The picture, size and tag changes form one command, and both exits after beginCommand close it.
// Cancelling does not return early: the object is still sized to the picture it has, and its tag
// and the label are set to that picture's name again.
bool GraphicsPanel::chooseGraphicsFile(const ObjectRef &ref)
{
    DesignEdits &edits = m_context.edits;
    // Beside the design, or where the last file was chosen.
    const QString folder = m_context.state.designFileName.isEmpty()
                               ? dialogStartFolder(m_context.state)
                               : QFileInfo(m_context.state.designFileName).absolutePath();
    const std::optional<QString> chosen = prompts().openFile({QString(), imageFileFilter(), 1, folder, QString()});
    if (chosen)
        rememberDialogChoice(m_context.state, *chosen);
    edits.beginCommand(QStringLiteral("Image File"));
    if (chosen && !chosen->isEmpty()) {
        // The file is tried before anything is written, so an unreadable choice shows a message
        // and the object keeps its old picture.
        ImageComponent probe;
        if (probe.load(*chosen) && !probe.isNull())
            edits.setProperty(ref, ObjectProperty::Picture, *chosen);
        else
            showMessage(unreadableImageMessage(*chosen), {}, PromptIcon::Exclamation);
    }
    // Looked up after the picture was written, so the sizing below works with the new file, or
    // with the old one if nothing was accepted.
    const GraphicsObject *object = m_context.state.design.graphics(ref.index);
    if (!object) {
        edits.endCommand();
        return false;
    }
    // Sized to the image it shows; without one (a missing file) it keeps its size.
    if (const auto image = loadedImage(*object)) {
        const QSizeF size = imageObjectSize(image->pixelSize(), image->resolution(), image->isVector(),
                                            QSizeF(object->width, object->height));
        edits.resizeObject(ref, QRectF(QPointF(object->left, object->top), size));
    }
    const QString picture = object->picture;
    edits.setProperty(ref, ObjectProperty::Tag, picture);
    m_pictureFile->setText(picture);
    edits.endCommand();
    return !picture.isEmpty();
}

// The top left corner stays where it is. An object 3000 wide showing an image of 600 by 400 pixels
// becomes 3000 by 2000. Without a loadable image there is no proportion to take, so nothing
// changes.
void GraphicsPanel::reproportionImage(const ObjectRef &ref)
{
    const GraphicsObject *object = m_context.state.design.graphics(ref.index);
    if (!object)
        return;
    const auto image = loadedImage(*object);
    if (!image)
        return;
    const QSizeF size = reproportionedSize(QSizeF(object->width, object->height), image->pixelSize());
    m_context.edits.resizeObject(ref, QRectF(QPointF(object->left, object->top), size));
    m_context.selection.refreshObjectBounds();
    m_context.selection.showHandles(ref);
    // Renewed after the resize so that the shared ratio describes the new proportions, not the
    // distorted ones.
    m_context.state.aspectRatio = aspectRatioOf(object->width, object->height);
}

// Adds one quarter turn and swaps width and height around a fixed top left corner: an object of
// 3000 by 2000 at (500, 700) becomes 2000 by 3000 at (500, 700). Missing and vector images are
// turned away before beginCommand, so no empty command is opened for them.
void GraphicsPanel::rotateImage(const ObjectRef &ref)
{
    const GraphicsObject *object = m_context.state.design.graphics(ref.index);
    if (!object)
        return;
    const auto image = loadedImage(*object);
    if (!image)
        return; // nothing loaded: nothing to turn
    if (image->isVector()) {
        showMessage(vectorRotationMessage());
        return;
    }
    DesignEdits &edits = m_context.edits;
    edits.beginCommand(QStringLiteral("Rotate Image"));
    edits.setProperty(ref, ObjectProperty::QuarterTurns, object->quarterTurns + 1);
    // Height is passed as the new width and width as the new height, which keeps the turned
    // picture undistorted.
    edits.resizeObject(ref, QRectF(object->left, object->top, object->height, object->width));
    edits.endCommand();
    m_context.selection.refreshObjectBounds();
    m_context.selection.showHandles(ref);
}

// The first click opens the list and the second takes the chosen row. Row 0 is the empty entry, so
// the row number is the field number: row 4 writes "*Import*[4]". The row is used rather than the
// entry's text, because the text can also carry a field name.
void GraphicsPanel::importButtonClicked()
{
    if (m_importButton->text() != kOkImport) {
        m_importList->show();
        m_importList->raise();
        m_importButton->setText(kOkImport);
        return;
    }
    const QList<QListWidgetItem *> chosen = m_importList->selectedItems();
    const int field = chosen.isEmpty() ? 0 : m_importList->row(chosen.first());
    // This caption lacks the trailing space that load() sets; both differ from kOkImport, so both
    // mean that the list is closed.
    m_importButton->setText(QStringLiteral("Im&port"));
    m_importList->hide();
    // No field chosen (or the empty entry): nothing is written, as a cancel.
    if (field <= 0)
        return;
    const QString placeholder = QStringLiteral("*Import*[%1]").arg(field);
    m_pictureFile->setText(placeholder);
    if (const auto ref = selectedImage()) {
        m_context.edits.beginCommand(QStringLiteral("Import Field"));
        // Picture and tag change together in one command because load() shows the tag as the file
        // name.
        m_context.edits.setProperty(*ref, ObjectProperty::Picture, placeholder);
        m_context.edits.setProperty(*ref, ObjectProperty::Tag, placeholder);
        m_context.edits.endCommand();
        m_context.selection.showHandles(ref);
    }
}

} // namespace quillet
