#include "panels/ui/PropertyPanels.h"

#include "app/ui/Twips.h"

#include <QComboBox>
#include <QListWidget>

namespace quillet {

namespace {

QStringList importEntries()
{
    QStringList entries{QString()};
    for (int field = 1; field <= 15; ++field)
        entries << QString::number(field);
    return entries;
}

void makeGrey(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::Base, QColor(192, 192, 192));
    widget->setPalette(palette);
}

} // namespace

QString welcomeText()
{
    return QStringLiteral("Welcome to Velmora.\r\n\r\n")
           + QStringLiteral("To create a form, first select the format from the Formats menu, then simply pick the 'objects' ")
           + QStringLiteral("from the Objects menu or tool bar, one at the time.  Objects can be text boxes, images, ")
           + QStringLiteral("frames, circles, lines, bar codes, etc.  When the object has been picked, you can drag it to its position, re-size ")
           + QStringLiteral("it, and give it special effects, such as fonts, alignment, color, etc.  ");
}

PropertyPanels::PropertyPanels(QWidget *editor, double screenWidthTwips)
{
    const double left = screenWidthTwips - kPanelWidthTwips - 240;

    QFrame *graphics = addPanel(editor, QStringLiteral("Graphicspanel"), QStringLiteral("Graphics Panel"), left, true);
    QFrame *line = addPanel(editor, QStringLiteral("Linepanel"), QStringLiteral("Line Panel"), left, true);
    QFrame *text = addPanel(editor, QStringLiteral("Textpanel"), QStringLiteral("Text Panel"), left, true);
    QFrame *rotate = addPanel(editor, QStringLiteral("Rotatepanel"), QStringLiteral("Rotated Text Panel"), left, false);
    QFrame *shape = addPanel(editor, QStringLiteral("Shapepanel"), QStringLiteral("Shape Panel"), left, true);
    m_objectPanels = {graphics, line, text, rotate, shape};
    m_base = addPanel(editor, QStringLiteral("Basepanel"), QString(), left, true);

    addList(text, QStringLiteral("Importlist"), importEntries(), -1, 0);
    addList(graphics, QStringLiteral("Importlist2"), importEntries(), -1, 0);
    addList(rotate, QStringLiteral("Importlist3"), importEntries(), -1, 0);
    addList(shape, QStringLiteral("Thicknesslist"), {"1", "2", "3", "5", "7", "10", "15", "20"}, -1, 0);
    addList(line, QStringLiteral("Linewidthlist"), {"1", "2", "3", "4", "5", "6"}, -1, 0);
    addList(shape, QStringLiteral("Fillstylelist"),
            {"Solid", "Transparent", "Horizontal Lines", "Vertical Lines", "Upward Diagonal",
             "Downward Diagonal", "Cross", "Diagonal Cross"}, -1, 1);
    addList(shape, QStringLiteral("Borderstylelist"),
            {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot", "None", "Inside"}, 0, 2);
    addList(line, QStringLiteral("Linestylelist"), {"Solid", "Dash", "Dot", "Dash-Dot", "Dash-Dot-Dot"}, 0, 1);

    auto *rotation = new QComboBox(rotate);
    rotation->setObjectName(QStringLiteral("Rotatelist"));
    rotation->addItems({"None", "Down", "Up", "Upside"});
    rotation->setCurrentIndex(0);
    rotation->setGeometry(8, 160, rotate->width() - 16, 24);

    auto *pictureFile = new QLabel(graphics);
    pictureFile->setObjectName(QStringLiteral("Picturefile"));
    pictureFile->setFrameShape(QFrame::Panel);
    pictureFile->setGeometry(8, 160, graphics->width() - 16, 40);
    makeGrey(pictureFile);

    m_instructions = new QLabel(m_base);
    m_instructions->setObjectName(QStringLiteral("Instructionslabel"));
    m_instructions->setWordWrap(true);
    m_instructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_instructions->setGeometry(m_base->rect().adjusted(6, 6, -6, -6));
    m_instructions->setText(welcomeText());

    m_commentBox = new QLabel(editor);
    m_commentBox->setObjectName(QStringLiteral("Commentbox"));
    m_commentBox->setWordWrap(true);
    m_commentBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_commentBox->setGeometry(m_base->x(), m_base->y() + m_base->height() + twipsToPixelsY(60),
                              m_base->width(), twipsToPixelsY(1200));

    hideObjectPanels();
}

QFrame *PropertyPanels::addPanel(QWidget *editor, const QString &name, const QString &title,
                                 double left, bool grey)
{
    auto *panel = new QFrame(editor);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(twipsToPixelsX(left), twipsToPixelsY(636), twipsToPixelsX(kPanelWidthTwips),
                       twipsToPixelsY(kPanelHeightTwips));
    if (grey)
        makeGrey(panel);
    if (!title.isEmpty()) {
        auto *caption = new QLabel(title, panel);
        caption->setGeometry(8, 4, panel->width() - 16, 20);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
    }
    return panel;
}

QListWidget *PropertyPanels::addList(QFrame *panel, const QString &name, const QStringList &entries,
                                     int selected, int row)
{
    auto *list = new QListWidget(panel);
    list->setObjectName(name);
    list->addItems(entries);
    list->setCurrentRow(selected);
    if (selected < 0)
        list->clearSelection();
    list->setGeometry(8, 28 + row * 100, panel->width() - 16, 92);
    return list;
}

void PropertyPanels::hideObjectPanels()
{
    for (QFrame *panel : m_objectPanels)
        panel->hide();
}

} // namespace quillet
