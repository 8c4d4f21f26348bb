#pragma once

#include "app/models/DomainModel.h"
#include "app/models/ModelTask.h"
#include "app/models/SharedReads.h"
#include "app/platform/ChoosePlace.h"
#include "core/common/Date.h"
#include "core/pictures/PictureQuote.h"
#include "core/pictures/QuotePicture.h"
#include "core/planwright/SalesRep.h"
#include "core/storage/QuotePictureRecords.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMimeData;

namespace tarnel {

class Clock;
class PhotoLibrary;

// One drawn page of a quote picture: its number from 1, its file name, its PNG bytes (print density
// and, when given, the carried quote) and the file in the model's private folder holding them.
struct QuotePicturePage {
    int number = 0;
    std::string name;
    QByteArray png;
    std::filesystem::path file;

    friend bool operator==(const QuotePicturePage&, const QuotePicturePage&) = default;
};

// Turns the working quote into picture pages and hands them out: loads the product photos, draws and
// encodes the pages off the GUI thread, writes them into a private temporary folder (0700, files
// 0600), and copies, saves as PNG files or as one PDF, and removes them when the sheet closes.
// Lives on the GUI thread for the life of the application; one render at a time.
class QuotePictureModel : public QObject, public DomainModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application model makes the quote picture model.")
    // Each page as {number, name, file (file URL)}, in page order.
    Q_PROPERTY(QVariantList pages READ pageList NOTIFY pagesChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    // The paper of the pages shown, as its stored raw value ("letter", "a4", "legal", "long").
    Q_PROPERTY(QString paper READ paperText NOTIFY pagesChanged)
    // The private folder holding the pages' files; empty without pages.
    Q_PROPERTY(QUrl folder READ folderURL NOTIFY pagesChanged)
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY presentedChanged)
    Q_PROPERTY(bool isRendering READ isRendering NOTIFY renderingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)

public:
    static constexpr std::string_view changedWhileRendering =
        "The quote changed while its picture was being made. Create the picture again.";
    static constexpr std::string_view defaultPDFName = "Brimmoral Quote.pdf";

    // The photo library to draw from, asked at every render; none draws placeholders.
    using Photos = std::function<PhotoLibrary*()>;
    using Logo = std::function<QImage()>;
    using IsCurrent = std::function<bool()>;
    // No text: the user cancelled. Otherwise a status or failure sentence to show.
    using Completion = std::function<void(std::optional<std::string>)>;

    using PlaceRequest = tarnel::PlaceRequest;
    using ChoosePlace = tarnel::ChoosePlace;
    // Takes the clipboard's new content.
    using SetClipboard = std::function<void(QMimeData*)>;

    // `temporaryRoot` holds the page folders; the system's temporary folder by default. A save
    // goes on only while `shared` names the salesperson the pages were drawn with.
    QuotePictureModel(Photos photos, const SharedReads& shared, Clock& clock, Logo logo = {},
                      std::filesystem::path temporaryRoot = {}, QObject* parent = nullptr);
    ~QuotePictureModel() override;

    // Draws the picture, carrying `quote` when given, and publishes the pages; the outcome shows in
    // the state. Nothing happens while a render runs. `isCurrent` is asked once the pages are drawn:
    // false keeps the earlier pages and says `changedWhileRendering`.
    void make(QuotePicture picture, std::optional<PictureQuote> quote, std::string customerName,
              QuotePicturePaper paper = QuotePicturePaper::letter, IsCurrent isCurrent = {});
    // Ends when the render under way has ended, at once without one.
    QFuture<void> rendered() const;

    // Puts one page on the clipboard: its PNG, and TIFF when the PNG decodes.
    void copy(const QuotePicturePage& page);
    // Save as PNG (one file, or a folder of pages) or as one PDF; the completion is not called
    // without pages.
    void save(Completion completion);
    void savePDF(Completion completion);
    // For views: the same, answering through `saveAnswered` (never for a cancel).
    Q_INVOKABLE void save();
    Q_INVOKABLE void savePDF();
    // Closes the sheet and removes the page files.
    Q_INVOKABLE void close();
    // The drawn pages outlast a reset of the work and a change of organization: a stale salesperson
    // is what keeps an old picture from being copied or saved.
    void configure(const ModelContext&) override {}
    void reset() override {}
    void useDemo(const ModelContext&) override {}

    const std::vector<QuotePicturePage>& pages() const { return pages_; }
    const QuotePicturePage* page(int number) const;
    QuotePicturePaper paper() const { return paper_; }
    const std::optional<SalesRep>& drawnRep() const { return drawnRep_; }
    bool isPresented() const { return presented_; }
    bool isRendering() const { return rendering_; }
    const std::optional<std::string>& error() const { return error_; }
    const std::optional<std::filesystem::path>& folderPath() const { return folder_; }
    const std::string& pdfName() const { return pdfName_; }
    const std::filesystem::path& temporaryRoot() const { return temporaryRoot_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

    void setChoosePlace(ChoosePlace choosePlace) { choosePlace_ = std::move(choosePlace); }
    void setClipboard(SetClipboard clipboard) { clipboard_ = std::move(clipboard); }

    // "yyyy-MM-dd" in the computer's time zone.
    static std::string fileDate(Date date);
    // "Brimmoral Quote - <who> - <date>[ - i of n].png".
    static std::string fileName(std::string_view customer, std::string_view date, int page, int of);
    static std::string pdfName(std::string_view customer, std::string_view date);
    // The customer name cleaned for file names: letters, marks, digits, space, ".", "_", "-"; single
    // spaces; at most 40 characters; "Quote" for nothing.
    static std::string who(std::string_view customer);
    // One PDF page per PNG, each the paper's size for the image's height; none without pages or
    // when a page does not decode.
    static std::optional<QByteArray> pdf(const std::vector<QByteArray>& pngs, QuotePicturePaper paper,
                                         const QString& title = QStringLiteral("Brimmoral Quote"));
    // The application's "QuoteLogo" image.
    static QImage standardLogo();

Q_SIGNALS:
    void pagesChanged();
    void presentedChanged();
    void renderingChanged();
    void errorChanged();
    // A save's status or failure sentence, for the views.
    void saveAnswered(const QString& text);

private:
    struct Drawn;

    // Each closing of the sheet: a render belongs to the opening it started in.
    int closings() const { return closings_; }
    QCoro::Task<> render(std::stop_token stop, QuotePicture picture, std::optional<PictureQuote> quote,
                         std::string customerName, QuotePicturePaper paper, IsCurrent isCurrent);
    void publish(Drawn drawn);
    void endRendering(std::optional<std::string> error);
    void setRendering(bool rendering);
    void setError(std::optional<std::string> error);
    bool stillCurrent(const std::optional<SalesRep>& rep) const;
    void removeFiles();
    void savePages(const std::filesystem::path& folder, const Completion& completion);
    void choose(PlaceRequest request, std::function<void(std::optional<QString>)> chosen);
    QVariantList pageList() const;
    QString paperText() const;
    QUrl folderURL() const;
    QString errorText() const { return QString::fromStdString(error_.value_or("")); }

    Photos photos_;
    Clock& clock_;
    Logo logo_;
    std::filesystem::path temporaryRoot_;
    const SharedReads& shared_;
    ChoosePlace choosePlace_;
    SetClipboard clipboard_;
    // The folders last saved into, pictures and PDFs apart, for this run.
    QString pictureFolder_;
    QString documentFolder_;
    std::vector<QuotePicturePage> pages_;
    QuotePicturePaper paper_ = QuotePicturePaper::letter;
    std::optional<SalesRep> drawnRep_;
    bool presented_ = false;
    bool rendering_ = false;
    std::optional<std::string> error_;
    std::optional<std::filesystem::path> folder_;
    int closings_ = 0;
    std::string pdfName_{defaultPDFName};
    std::optional<ModelTask> render_;
};

}  // namespace tarnel
