#pragma once

#include "panels/ui/ObjectPanel.h"

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace quillet {

class ImageComponent;

// The Graphics Panel: the image's file name or import placeholder, another file, an
// import field for the file name, the image's own proportions and quarter turns.
class GraphicsPanel : public ObjectPanel {
public:
    GraphicsPanel(PanelContext &context, QFrame *frame);
    void load(const ObjectRef &ref) override;

    // ChooseGraphicsFile: lets the user pick an image file for the object and sizes the
    // object to it. Cancelling keeps the file it had. False when the object still has no
    // picture afterwards.
    bool chooseGraphicsFile(const ObjectRef &ref);
    // ReproportionImage: the height takes the image's proportion, the width stays.
    void reproportionImage(const ObjectRef &ref);
    void rotateImage(const ObjectRef &ref);

    static QString imageFileFilter();
    static QString vectorRotationMessage();
    static QString unreadableImageMessage(const QString &fileName);

private:
    void importButtonClicked();
    // The image as the object shows it (turned), or nothing when none is loaded.
    std::optional<ImageComponent> loadedImage(const GraphicsObject &object) const;
    std::optional<ObjectRef> selectedImage() const;

    QLabel *m_fileLabel;
    QLabel *m_pictureFile;
    QPushButton *m_importButton;
    QListWidget *m_importList;
    QPushButton *m_reproportion;
    QPushButton *m_rotate;
};

} // namespace quillet
