// A toast's kind is what its poster says. Every place in the application that posts one is read
// from the sources and held against a table of the real texts and the kind their meaning calls
// for; the texts a salesperson meets most are posted through the real models and read back.

#ifndef Q_MOC_RUN
#include "AppModelTestSupport.h"
#include "AppTestSupport.h"
#include "app/models/app/AppModel.h"
#include "app/models/app/SalesDesk.h"
#include "app/models/app/SelectionActions.h"
#include "app/models/pickups/PickupModel.h"
#include "core/shell/ToastKind.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#endif

#include <QTest>
#include "support/TryPatience.h"

namespace tarnel::testing {

#ifndef Q_MOC_RUN
namespace {

namespace fs = std::filesystem;

// One call that posts a toast: where, its source text, its string literals and the kind given.
struct Post {
    std::string file;
    // One-based line of the kind itself, not of the start of the statement, which may lie several
    // lines higher when a call is wrapped.
    int line = 0;
    // Taken from the unmasked source, so its literals can be searched, with each run of whitespace
    // squeezed to one space. It can begin before the call, for example with the `if (...)` that
    // guards it.
    std::string statement;
    std::string literals;
    // The enumerator's name as spelled after `ToastKind::`, compared later with what `rawValue`
    // gives for the expected kind.
    std::string kind;
};

// `source` with the contents of string and character literals and of comments blanked, so that a
// `;` or a brace inside them does not end a statement; positions stay those of `source`.
std::string masked(const std::string& source)
{
    // Blanking works on a copy of equal length: characters are overwritten and never removed, so
    // an offset found in the result is valid in `source` too.
    std::string out = source;
    // One pass decides which construct begins at each character, and each branch then consumes
    // that construct whole. That is why `//` inside a string starts no comment and a quote inside
    // a comment opens no string.
    for (std::size_t at = 0; at < source.size(); ++at) {
        const char c = source[at];
        if (c == '/' && at + 1 < source.size() && source[at + 1] == '/') {
            // Stops on the newline without blanking it. The outer loop then steps over it, so the
            // line break survives in the result.
            for (; at < source.size() && source[at] != '\n'; ++at) out[at] = ' ';
        } else if (c == '/' && at + 1 < source.size() && source[at + 1] == '*') {
            const std::size_t end = source.find("*/", at + 2);
            for (const std::size_t stop = end == std::string::npos ? source.size() : end + 2; at < stop; ++at)
                if (source[at] != '\n') out[at] = ' ';
            --at;
        } else if (c == '"' || c == '\'') {
            // Only the quote character that opened the literal closes it, so an apostrophe in
            // "wasn't" does not end a string. The quotes themselves stay, and `at` rests on the
            // closing one, which the outer loop passes rather than reading it as a new opening.
            for (++at; at < source.size() && source[at] != c; ++at) {
                // A backslash takes the next character with it. In `"a\";b"` the escaped quote is
                // blanked as content, so the literal goes on to its real end and the `;` is hidden
                // as well.
                if (source[at] == '\\') out[at++] = ' ';
                out[at] = ' ';
            }
        }
    }
    return out;
}

// Turns every run of spaces, tabs and line breaks into one space and drops those at the ends. A
// call wrapped as `showToast(text,` and then an indented `ToastKind::failure)` becomes one line,
// so a piece in the table can match across the source's line breaks.
std::string squeezed(const std::string& text)
{
    std::istringstream words(text);
    std::string out;
    for (std::string word; words >> word;) out += (out.empty() ? "" : " ") + word;
    return out;
}

// The string literals of `statement`, joined, with their escapes as written.
std::string literalsOf(const std::string& statement)
{
    // Adjacent literals are joined with nothing between them, as the language joins them, so a
    // sentence split over two source lines reads as one.
    std::string out;
    for (std::size_t at = 0; at < statement.size(); ++at) {
        // Character literals are stepped over first, since a `'"'` would otherwise open a string
        // that is not there.
        if (statement[at] == '\'') {
            for (++at; at < statement.size() && statement[at] != '\''; ++at)
                if (statement[at] == '\\') ++at;
        } else if (statement[at] == '"') {
            for (++at; at < statement.size() && statement[at] != '"'; ++at) {
                if (statement[at] == '\\') out += statement[at++];
                out += statement[at];
            }
        }
    }
    return out;
}

// Walks the `.cpp` files below `root`, subfolders included, and returns one `Post` for each kind
// written as a call's argument. Structure is looked for in the masked text and the wording is then
// cut from the real one, which relies on both having the same offsets.
std::vector<Post> postsIn(const fs::path& root)
{
    std::vector<Post> posts;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Headers are passed over, so a toast posted from inline code in a header would not be
        // seen here.
        if (entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string code = masked(source);
        constexpr std::string_view marker = "ToastKind::";
        // Resuming just after each hit means a statement that names two kinds as arguments gives
        // two posts with the same text, each with its own kind.
        for (std::size_t at = code.find(marker); at != std::string::npos; at = code.find(marker, at + 1)) {
            // A kind passed to a call: the argument after a comma or an opening parenthesis.
            const std::size_t before = code.find_last_not_of(" \n\t", at - 1);
            // This leaves out uses that pass nothing directly, such as `case ToastKind::notice:`
            // or `== ToastKind::notice`. It also leaves out a kind chosen by `?` and `:` and one
            // written with a namespace before it, because the character in front is then neither a
            // comma nor a parenthesis.
            if (before == std::string::npos || (code[before] != ',' && code[before] != '(')) continue;
            // The statement begins after the nearest `;`, `{` or `}` before the kind. When there
            // is none, `npos + 1` wraps to 0, the start of the file. A braced argument or a lambda
            // earlier in the same call therefore shortens the statement to what follows its
            // closing brace.
            const std::size_t from = code.find_last_of(";{}", at) + 1;
            // With no `;` left this is `npos`, and `substr` below then takes everything up to the
            // end of the file.
            const std::size_t to = code.find(';', at);
            std::size_t end = at + marker.size();
            // The cast matters because `std::isalnum` is undefined for negative values, which a
            // plain `char` can hold for bytes outside ASCII.
            while (end < code.size() && (std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_'))
                ++end;
            // Cut from `source` and not from `code`, where the literals that the table's pieces
            // look for have been blanked.
            const std::string statement = source.substr(from, to - from);
            posts.push_back(
                {entry.path().filename().string(),
                 static_cast<int>(std::count(source.begin(), source.begin() + static_cast<long>(at), '\n')) + 1,
                 squeezed(statement), literalsOf(statement),
                 code.substr(at + marker.size(), end - at - marker.size())});
        }
    }
    return posts;
}

// Each place that posts a toast, by its file and a piece of its call (the text's literal, or the
// value it posts), with a real text it posts and the kind that text's meaning calls for: a
// confirmation tells something asked for done; a notice tells news or work under way; a failure
// tells something tried did not happen; a blocker tells what the user must do first.
struct Meaning {
    // The bare file name, without its folder, since that is what `postsIn` records. Files of the
    // same name in two folders would share their rows.
    const char* file;
    const char* piece;
    // Never searched for in the sources. It is the reason for the chosen kind and the wording
    // shown when a check fails.
    const char* text;
    // Judged from the text. The same text can have different kinds in two rows, as with the
    // updated catalog that closes Replace, where the piece tells the two calls apart.
    ToastKind kind;
};

// The table is held to the sources in both directions: a new toast needs a row, and a row whose
// toast is gone or whose piece no longer matches fails the test. When several pieces fit one
// statement the longest decides, so a broad piece such as `error.what()` gives way to any longer
// one found beside it.
const Meaning meanings[] = {
    // The panel's own.
    {"AppModel.cpp", "*unsaved", "Tarnel couldn't save your settings. Check the disk has room.", ToastKind::failure},
    {"AppModel.cpp", "Pinned: ", "Pinned: the panel stays up when you click away", ToastKind::confirmation},
    {"AppModelSearch.cpp", "returns to the quote", "B30 · Ctrl+0 returns to the quote", ToastKind::notice},
    {"ChatGPTPanelCommands.cpp", "ChatGPT added ", "ChatGPT added 2 × B30 · 3 in quote", ToastKind::confirmation},
    {"DocumentMessaging.cpp", "Select a document with a PDF to send.", "Select a document with a PDF to send.",
     ToastKind::blocker},
    {"PaletteCommands.cpp", "*message", "Sign in to Brimmoral in Settings to see pickups.", ToastKind::blocker},
    {"PanelEditing.cpp", "Customer saved", "Customer saved", ToastKind::confirmation},
    {"PanelEditingCatalog.cpp", "Item saved", "Item saved", ToastKind::confirmation},
    {"PanelEditingCatalog.cpp", "Package saved", "Package saved", ToastKind::confirmation},
    {"PanelEditingPayments.cpp", "Payment saved", "Payment saved", ToastKind::confirmation},
    {"PanelEditingRecords.cpp", "Deal linked", "Deal linked", ToastKind::confirmation},
    {"PanelEditingRecords.cpp", "Sales return saved", "Sales return saved", ToastKind::confirmation},
    {"PanelEditingRecords.cpp", "\" saved\"", "Quote saved", ToastKind::confirmation},
    {"QuoteComposer.cpp", "Wait for shipping by the mile", "Wait for shipping by the mile to be worked out.",
     ToastKind::blocker},
    {"QuoteComposer.cpp", "before copying its link.", "Create this quote in Zoho Books before copying its link.",
     ToastKind::blocker},
    {"QuotePictures.cpp", "*blocker", "Enter the customer's name for the quote picture.", ToastKind::blocker},
    {"QuotePictures.cpp", "staleRep", "The salesperson changed since this picture was made. Make it again.",
     ToastKind::blocker},
    {"QuotePictures.cpp", "Quote picture copied", "Quote picture copied", ToastKind::confirmation},
    {"QuotePictures.cpp", "\"Page \"", "Page 2 copied", ToastKind::confirmation},
    {"ReplaceLinesModel.cpp", "ReplaceLinesTexts::quoteReplaced",
     "The quote was replaced, so Replace closed without changing anything.", ToastKind::failure},
    {"ReplaceLinesModel.cpp", "ReplaceLinesTexts::linesChanged",
     "The quote's lines changed, so Replace closed without changing anything.", ToastKind::failure},
    {"ReplaceLinesModel.cpp", "return closeReplaceWithToast(ReplaceLinesTexts::catalogUpdated",
     "The catalog updated, so Replace closed without changing anything. Open it again to use the current items.",
     ToastKind::failure},
    {"ReplaceLinesModel.cpp", "replaceSheet_->catalogRevision != app_.catalogRevision_) closeReplaceWithToast",
     "The catalog updated, so Replace closed without changing anything. Open it again to use the current items.",
     ToastKind::notice},
    {"SelectionActions.cpp", " added \\u00B7 ", "B12 added · 3 in quote", ToastKind::confirmation},
    {"SelectionActions.cpp", " is not in the quote", "B12 is not in the quote", ToastKind::notice},
    {"SelectionActions.cpp", " removed \\u00B7 ", "B12 removed · 2 in quote", ToastKind::confirmation},
    {"SelectionActions.cpp", " copied", "Customer details copied", ToastKind::confirmation},
    {"TrimModel.cpp", "showToast(text",
     "The quote changed, so Toe kick & molding closed without setting anything. Open it again to count the new "
     "lines.",
     ToastKind::failure},
    {"AppDelegateAppearanceSync.cpp", "Using your Brimmoral account's appearance.",
     "Using your Brimmoral account's appearance. Settings → Appearance can turn sync off.", ToastKind::notice},
    // The sales desk's models.
    {"CashReportModelForm.cpp", "std::string(sent)", "Form 8300 sent to the Cash reports group",
     ToastKind::confirmation},
    {"CheckoutModelActions.cpp", "Demo sale for quote ", "Demo sale for quote QT-DEMO-001 recorded",
     ToastKind::confirmation},
    {"CheckoutModelActions.cpp", "Sale for quote ", "Sale for quote QT-1 recorded in Zoho", ToastKind::confirmation},
    {"PickupModel.cpp", "statusText(action, changed)",
     "SO-DEMO-097 is picked up; it is fulfilled in Zoho at the end of the day.", ToastKind::confirmation},
    {"PickupModel.cpp", "statusText(action, returned)", "SO-1 is on hold.", ToastKind::confirmation},
    {"RefundModelActions.cpp", "true) + \" recorded\"", "Demo exchange of INV-DEMO-1 recorded", ToastKind::confirmation},
    {"RefundModelActions.cpp", "\" recorded in Zoho\"", "Refund of INV-1 recorded in Zoho", ToastKind::confirmation},
    {"RefundModelStart.cpp", "true) + \" started\"", "Demo refund of INV-DEMO-1 started", ToastKind::confirmation},
    {"RefundModelStart.cpp", "false) + \" started\"", "Exchange of INV-1 started", ToastKind::confirmation},
    {"SalesOrderModelActions.cpp", "Sales order ", "Sales order SO-7 made in Zoho Books", ToastKind::confirmation},
    {"SquareSalesModelFollow.cpp", "SquareHoldRules::unconfirmed",
     "The Planwright answered, but Tarnel couldn't confirm how this ended. Refresh to see where it stands.",
     ToastKind::notice},
    {"SquareSalesModelWrites.cpp", "SquareHoldRules::unconfirmed",
     "The Planwright answered, but Tarnel couldn't confirm how this ended. Refresh to see where it stands.",
     ToastKind::notice},
    {"SquareSalesModelWrites.cpp", "Demo sale ", "Demo sale R-1 claimed for invoice INV-9 on this device only",
     ToastKind::confirmation},
    {"SquareSalesModelWrites.cpp", "Checkout closed", "Checkout closed on this device only", ToastKind::confirmation},
    // Messages and the Planwright session.
    {"CustomerMessageModel.cpp", "demoSentence", "Sending to customers is not available with demo data.",
     ToastKind::blocker},
    {"CustomerMessageModel.cpp", "signInSentence", "Sign in to Brimmoral in Settings to send documents.",
     ToastKind::blocker},
    {"CustomerMessageSend.cpp", " emailed to ", "Invoice emailed to ann@example.com", ToastKind::confirmation},
    {"CustomerMessageSend.cpp", "status(sentence", "The message wasn't sent. Check the connection and try again.",
     ToastKind::failure},
    {"QuotePackageSaving.cpp", "Quote package saved", "Quote package saved", ToastKind::confirmation},
    {"PlanwrightLinkActions.cpp", "Square payment for quote ", "Square payment for quote QT-1 recorded in Zoho",
     ToastKind::confirmation},
    {"PlanwrightLinkActions.cpp", "Square payment link copied", "Square payment link copied", ToastKind::confirmation},
    {"PlanwrightPaymentLinks.cpp", "Square link for quote ", "Square link for quote QT-1 copied",
     ToastKind::confirmation},
    {"PlanwrightPaymentLinks.cpp", "Square link for quotes ", "Square link for quotes QT-1, QT-2 copied",
     ToastKind::confirmation},
    {"PlanwrightSessionSignIn.cpp", "Signed in to Brimmoral", "Signed in to Brimmoral", ToastKind::confirmation},
    // The quote composer.
    {"QuoteModel.cpp", "error.what()", "Tarnel couldn't save the new customer's quote on this computer.",
     ToastKind::failure},
    {"QuoteModelCustomer.cpp", " is inactive in Zoho",
     "Cedar & Stone Builders · Demo is inactive in Zoho, so Tarnel doesn't use them for a quote.", ToastKind::blocker},
    {"QuoteModelCustomer.cpp", " is already the quote customer.", "Maren Holloway is already the quote customer.",
     ToastKind::notice},
    {"QuoteModelCustomer.cpp", "This demo customer is not available",
     "This demo customer is not available for a demo quote.", ToastKind::blocker},
    {"QuoteModelCustomer.cpp", " selected for the quote.", "Maren Holloway selected for the quote.",
     ToastKind::confirmation},
    {"QuoteModelCustomer.cpp", "Sign in to Brimmoral in Settings before",
     "Sign in to Brimmoral in Settings before selecting a quote customer.", ToastKind::blocker},
    {"QuoteModelCustomer.cpp", "Choose a Zoho Books organization",
     "Choose a Zoho Books organization in Settings before selecting a quote customer.", ToastKind::blocker},
    {"QuoteModelCustomer.cpp", "\"Matching \"", "Matching Ann Lee in the selected Zoho Books organization…",
     ToastKind::notice},
    {"QuoteModelCustomer.cpp", "error.what()", "Zoho Books didn't answer. Check the connection and try again.",
     ToastKind::failure},
    {"QuoteModelCustomer.cpp", " wasn't made the quote's customer",
     "Ann Lee wasn't made the quote's customer: ChatGPT control stopped before Books answered.", ToastKind::failure},
    {"QuoteModelCustomer.cpp", "Quote customer cleared; items were kept.", "Quote customer cleared; items were kept.",
     ToastKind::confirmation},
    {"QuoteModelImports.cpp", "report(text",
     "Wait for the current Zoho request to finish, then use Finish in "
     "Tarnel again.",
     ToastKind::blocker},
    {"QuoteModelImports.cpp", "error.what()", "The copied text isn't a Tarnel quote.", ToastKind::failure},
    {"QuoteModelImports.cpp", "\"Loaded \"", "Loaded 5 quote lines, replacing the previous local quote.",
     ToastKind::confirmation},
    {"QuoteModelImports.cpp", "\"Loading \"", "Loading QT-12 into the quote editor…", ToastKind::notice},
    {"QuoteModelImports.cpp", "Failures::sentence(problem)",
     "Zoho Books didn't answer. Check the connection and try again.", ToastKind::failure},
    {"QuoteModelLines.cpp", "error.what()", "B30 has no assembled counterpart in the catalog.", ToastKind::failure},
    {"QuoteModelLines.cpp", "No items need converting to ", "No items need converting to assembled.",
     ToastKind::notice},
    {"QuoteModelLines.cpp", "Quantities kept; replacement catalog prices applied.",
     "Converted 2 lines to assembled. Quantities kept; replacement catalog prices applied.", ToastKind::confirmation},
    {"QuoteModelParts.cpp", "outcome.notice", "Customer, deal, and quote QT-9 created in Zoho.",
     ToastKind::confirmation},
    {"QuoteModelPictures.cpp", "error.what()", "No line of this quote has a Planwright SKU.", ToastKind::failure},
    {"QuoteModelPictures.cpp", "\"Opening \"", "Opening 3 SKUs in the Planwright", ToastKind::notice},
    {"QuoteModelPictures.cpp", "quoteNotOpened",
     "Tarnel couldn't open a web browser for the Planwright, so the quote's SKUs weren't sent.", ToastKind::failure},
    {"QuoteModelPrices.cpp", "Connect Books before applying a price list.",
     "Connect Books before applying a price list. The quote was kept.", ToastKind::blocker},
    {"QuoteModelPrices.cpp", "Price-list rates could not be applied.",
     "Price-list rates could not be applied. The quote was kept. Zoho Books didn't answer.", ToastKind::failure},
    {"QuoteModelPrices.cpp", "The quote changed while Books prices loaded.",
     "The quote changed while Books prices loaded. Apply the price list again.", ToastKind::failure},
    {"QuoteModelTax.cpp", "No Zoho Books tax rates are available.",
     "No Zoho Books tax rates are available. Sync Books quote choices and try again.", ToastKind::blocker},
    {"QuoteModelTax.cpp", "No Zoho Books tax exemptions are available.",
     "No Zoho Books tax exemptions are available. Sync Books quote choices and try again.", ToastKind::blocker},
    {"QuoteModelUndo.cpp", "error.what()", "Tarnel couldn't save the new customer's quote on this computer.",
     ToastKind::failure},
    {"QuoteModelZoho.cpp", "status(text", "Draft QT-12 created in Zoho Books.", ToastKind::confirmation},
    {"QuoteNewCustomer.cpp", "could not be cleared on this computer",
     "The saved quote could not be cleared on this computer. Check folder permissions and try again.",
     ToastKind::failure},
    {"QuoteNewCustomer.cpp", "*checkpointQuestion_",
     "This new customer's quote may already have records in Zoho: a customer. Its saved record will be set aside "
     "on this computer, not deleted. Confirm to go on, or keep the quote.",
     ToastKind::blocker},
    {"QuoteNewCustomer.cpp", "could not be set aside on this computer",
     "The saved quote could not be set aside on this computer. Check folder permissions and try again.",
     ToastKind::failure},
    {"QuoteNewCustomer.cpp", "setAsideNote_", "These records remain in Zoho: a customer.", ToastKind::notice},
    {"QuotePaneState.cpp", "error.what()", "The copied text isn't a Tarnel quote.", ToastKind::failure},
};

}  // namespace
#endif

// Declared outside the `Q_MOC_RUN` guards so that moc sees it, while the standard and application
// headers stay hidden from moc. As `Q_OBJECT` stands in a `.cpp` file, the `.moc` include at the
// end has to follow this class. Qt Test runs the private slots in the order declared.
class ToastKindTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPostedToastSaysTheKindItsTextMeans();
    void theToastsMetMostAreToldByTheirKind();
    void aNoticeOfAThingDoneGoesWithTheNextEdit();
};

void ToastKindTests::everyPostedToastSaysTheKindItsTextMeans()
{
    // The folder comes from the build as a macro. The check therefore reads the sources on disk
    // when the test runs, not what was compiled in.
    const std::vector<Post> posts = postsIn(fs::path(TARNEL_APP_SOURCES));
    // Each post can satisfy only one row, so fewer posts than rows already means that some row
    // goes unmet. It also stops a scan that found next to nothing before the loops run.
    QVERIFY(posts.size() >= std::size(meanings));
    // Holds the addresses of rows, not their contents, because two rows can carry the same text
    // and kind, as the two `SquareHoldRules::unconfirmed` rows do, and each must be met on its
    // own.
    std::set<const Meaning*> met;
    for (const Post& post : posts) {
        const std::string where = post.file + ":" + std::to_string(post.line) + ": " + post.statement;
        std::vector<const Meaning*> found;
        for (const Meaning& meaning : meanings)
            if (post.file == meaning.file && post.statement.find(meaning.piece) != std::string::npos)
                found.push_back(&meaning);
        // `QVERIFY2` returns from the test when it fails, so `found` is not empty when
        // `max_element` is dereferenced below.
        QVERIFY2(!found.empty(), qPrintable(QStringLiteral("a toast without its meaning in the table: ") +
                                            QString::fromStdString(where)));
        // The longest piece names the place best ("Demo sale for quote " over "Sale for quote ").
        const Meaning* meaning = *std::max_element(found.begin(), found.end(), [](const Meaning* a, const Meaning* b) {
            // The lengths compared are those of the pieces as C strings. On a tie `max_element`
            // keeps the first, so the order of rows in the table decides between pieces of equal
            // length.
            return std::string_view(a->piece).size() < std::string_view(b->piece).size();
        });
        // Only the winning row counts as met. A row that is always beaten by a longer piece ends
        // up reported as having no toast.
        met.insert(meaning);
        // Compares spellings: the name written in the source against the string for the expected
        // kind. This holds only while `rawValue` returns the enumerator's own name.
        QVERIFY2(post.kind == rawValue(meaning->kind),
                 qPrintable(QString::fromStdString(where + " is posted as " + post.kind + ", but \"" + meaning->text +
                                                   "\" is a " + std::string(rawValue(meaning->kind)))));
    }
    // The reverse check, for rows left over. Several posts may share a row, but a row with none is
    // stale.
    for (const Meaning& meaning : meanings)
        QVERIFY2(met.count(&meaning), qPrintable(QStringLiteral("no toast posts: ") + QString::fromUtf8(meaning.text)));
}

// Alt+Return on a demo customer, a quote imported over the local one and a demo order picked up
// are each a thing done: they carry the check, which a toast that fails never does.
void ToastKindTests::theToastsMetMostAreToldByTheirKind()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    model.switchMode(SearchMode::customers);
    // The test picks no customer itself. It relies on the demo data and the customers mode
    // selecting this one, so this line fails first if that starting point moves, before the toast
    // texts naming Maren Holloway do.
    QCOMPARE(model.customers().selectedID(), std::optional<std::string>("201"));
    model.selection().addSelectedToQuote();
    QCOMPARE(model.toast().text(), std::optional<std::string>("Maren Holloway selected for the quote."));
    QCOMPARE(model.toast().kind(), ToastKind::confirmation);
    // Reads the kind once more by name through Qt's property system, the way QML gets at it, where
    // it has to arrive as a plain string and not as the C++ enum.
    QCOMPARE(model.toast().property("kind").toString(), QStringLiteral("confirmation"));

    // The same action on the same customer now changes nothing, so the toast has to drop from a
    // confirmation to a notice. This depends on the first call having set the customer.
    model.selection().addSelectedToQuote();
    QCOMPARE(model.toast().text(), std::optional<std::string>("Maren Holloway is already the quote customer."));
    QCOMPARE(model.toast().kind(), ToastKind::notice);

    // The amounts agree with each other: 379.00 + 210.00 + 150.00 + 24.00 + 18.00 = 781.00, the
    // stated subtotal and total. The five numbered items are the "5 quote lines" expected in the
    // toast, so adding or removing one means changing the sums and that text too.
    const std::string imported =
        "Quote\nCustomer: Ann Lee\nCurrency: USD\n\nItems:\n"
        "1. B24 — Base cabinet: 2 ea × 189.50 = 379.00\n2. B30 — Base cabinet: 1 ea × 210.00 = 210.00\n"
        "3. W30 — Wall cabinet: 1 ea × 150.00 = 150.00\n4. T8 — Toe kick: 2 ea × 12.00 = 24.00\n"
        "5. F3 — Filler: 1 ea × 18.00 = 18.00\n\nSubtotal: USD 781.00\nEstimated total: USD 781.00";
    model.quote().importQuoteText(imported, {}, QuoteSheet{});
    QCOMPARE(model.toast().text(), std::optional<std::string>("Loaded 5 quote lines, replacing the previous local quote."));
    QCOMPARE(model.toast().kind(), ToastKind::confirmation);

    PickupModel& pickups = model.sales().pickups();
    pickups.show();
    // The schedule may not be there when `show()` returns, so this keeps the event loop running
    // and tries again until it arrives or the time runs out. The next line dereferences it and
    // must stay below.
    QTRY_VERIFY(pickups.schedule().has_value());
    const auto& list = pickups.schedule()->pickups;
    const auto overdue = std::find_if(list.begin(), list.end(),
                                      [](const Pickup& pickup) { return pickup.salesOrderNumber == "SO-DEMO-097"; });
    // Guards the dereference that follows, should the demo schedule no longer hold this order.
    QVERIFY(overdue != list.end());
    // A copy, because `list` refers into the model's own schedule, which performing the action may
    // alter while the argument is still in use.
    const Pickup picked = *overdue;
    pickups.perform(PickupAction::pickedUp, picked, std::nullopt);
    // Read once and without waiting, so the toast has to be up by the time `perform` returns.
    QCOMPARE(model.toast().text(),
             std::optional<std::string>("SO-DEMO-097 is picked up; it is fulfilled in Zoho at the end of the day."));
    QCOMPARE(model.toast().kind(), ToastKind::confirmation);
}

// The composer's notice "Maren Holloway selected for the quote." is old news once the quote is
// edited again.
void ToastKindTests::aNoticeOfAThingDoneGoesWithTheNextEdit()
{
    AppModelFixture fixture;
    AppModel& model = fixture.start();
    model.useDemo();
    QuoteModel& quote = model.quote();
    // The line is added before the customer is chosen. Adding it afterwards would itself be an
    // edit of the quote and could remove the notice before it is checked.
    quote.add(model.allItems().at(0));
    model.switchMode(SearchMode::customers);
    model.selection().addSelectedToQuote();
    // Establishes that the notice is there first. Without this, the last check would also pass if
    // no notice had ever been set.
    QCOMPARE(quote.notice(), std::optional<std::string>("Maren Holloway selected for the quote."));
    // The identifier is kept as a copy, so it does not depend on the line object that the edit is
    // about to change.
    const std::string lineID = quote.lines().front().id();
    quote.setQuantity(Decimal(3), lineID);
    // Shows that the edit really took effect, so the notice's absence below follows a true change
    // and not a call that was ignored.
    QCOMPARE(quote.lines().front().quantity, Decimal(3));
    // The notice must be gone altogether, not replaced by another text or left as an empty string.
    QCOMPARE(quote.notice(), std::nullopt);
}

TARNEL_TEST_SUITE(ToastKindTests);

}  // namespace tarnel::testing

#include "ToastKindTests.moc"
