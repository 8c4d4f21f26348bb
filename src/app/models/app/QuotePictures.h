#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarnel {

class AppModel;
class DesktopFolderOpener;
class PhotoLibrary;
class QuotePictureModel;
struct QuotePicturePage;

// The quote pictures of the working quote and the product photos they and the item thumbnails
// draw: the one picture model, whether its drawn pages still carry the account's salesperson,
// drawing and copying a page; the one photo library, made on first use and none on demo data, whose
// catalog has no storefront.
class QuotePictures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The quote pictures are the application model's.")
    Q_PROPERTY(tarnel::QuotePictureModel* model MEMBER model_ CONSTANT)
    Q_PROPERTY(tarnel::PhotoLibrary* photos READ photos NOTIFY photosChanged)
    Q_PROPERTY(bool isStale READ isStale NOTIFY staleChanged)
    Q_MOC_INCLUDE("app/models/pictures/QuotePictureModel.h")
    Q_MOC_INCLUDE("app/models/pictures/PhotoLibrary.h")

public:
    explicit QuotePictures(AppModel& app);

    QuotePictureModel& model() const { return *model_; }
    PhotoLibrary* photos();
    // Pages are drawn and their salesperson is no longer the one a new picture would carry.
    bool isStale() const;
    // Draws the working quote, unless a render runs or the quote cannot be drawn (said in a toast).
    void make();
    // Copies a page, unless the picture is stale, and says so in a toast.
    void copy(const QuotePicturePage& page);
    Q_INVOKABLE void copy(int number);
    // What shows the pages' folder in the desktop's file manager.
    const DesktopFolderOpener& folderOpener() const;

Q_SIGNALS:
    void staleChanged();
    void photosChanged();
    // A picture was asked for with no customer's name to put on it.
    void nameWanted();

private:
    AppModel& app_;
    QuotePictureModel* model_ = nullptr;
    PhotoLibrary* photos_ = nullptr;
};

}  // namespace tarnel
