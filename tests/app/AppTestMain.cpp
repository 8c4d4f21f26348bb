#include "AppTestSupport.h"

#include <QApplication>

namespace tarnel::testing {
int runPanelTests(int argc, char** argv);
int runPanelPieceTests(int argc, char** argv);
int runPlanwrightSessionTests(int argc, char** argv);
int runPlanwrightSessionCallTests(int argc, char** argv);
int runPlanwrightSessionServiceTests(int argc, char** argv);
int runDesktopSignInTests(int argc, char** argv);
int runPaymentLinkTests(int argc, char** argv);
int runQuitTests(int argc, char** argv);
int runRelaunchGuardTests(int argc, char** argv);
int runTrayMenuTests(int argc, char** argv);
int runUpdateModelTests(int argc, char** argv);
int runInstanceChannelTests(int argc, char** argv);
int runThemeGalleryTests(int argc, char** argv);
int runThemeToolkitTests(int argc, char** argv);
int runQuoteModelTests(int argc, char** argv);
int runQuoteZohoTests(int argc, char** argv);
int runAppModelStateTests(int argc, char** argv);
int runItemReadGateTests(int argc, char** argv);
int runItemReadRecordsTests(int argc, char** argv);
int runAppModelSyncTests(int argc, char** argv);
int runAppModelQuoteStockTests(int argc, char** argv);
int runQuotePictureImportTests(int argc, char** argv);
int runQuotePictureRendererTests(int argc, char** argv);
int runSearchViewTests(int argc, char** argv);
int runPhotoLibraryTests(int argc, char** argv);
int runQuotePictureModelTests(int argc, char** argv);
int runQuotePictureViewTests(int argc, char** argv);
int runListPictureFileTests(int argc, char** argv);
int runCabinetListSheetTests(int argc, char** argv);
int runQuotePaneTests(int argc, char** argv);
int runCabinetListReadingTests(int argc, char** argv);
int runCabinetListViewTests(int argc, char** argv);
int runQuoteChargesViewTests(int argc, char** argv);
int runQuoteLinesViewTests(int argc, char** argv);
int runQuoteCustomerViewTests(int argc, char** argv);
int runReplaceLinesTests(int argc, char** argv);
int runSettingsSectionsTests(int argc, char** argv);
int runQuickLookTests(int argc, char** argv);
int runDraftSessionTests(int argc, char** argv);
int runDraftApplyTests(int argc, char** argv);
int runDescribeSheetTests(int argc, char** argv);
int runCustomerDirectoryTests(int argc, char** argv);
int runCustomerMessageTests(int argc, char** argv);
int runPaymentLinkMessageTests(int argc, char** argv);
int runDocumentDirectoryTests(int argc, char** argv);
int runDocumentSectionsTests(int argc, char** argv);
int runDocumentPDFSheetTests(int argc, char** argv);
int runCustomerEditTests(int argc, char** argv);
int runCustomerPanelKeyTests(int argc, char** argv);
int runSettingsWindowTests(int argc, char** argv);
int runDictationTests(int argc, char** argv);
int runQuoteDealModelTests(int argc, char** argv);
int runRecordEditModelTests(int argc, char** argv);
int runRecordLineEditorTests(int argc, char** argv);
int runRecordEditLoopbackTests(int argc, char** argv);
int runRecordSheetTests(int argc, char** argv);
int runQuoteHandOffModelTests(int argc, char** argv);
int runQuoteImportSheetTests(int argc, char** argv);
int runIncomingLinkTests(int argc, char** argv);
int runChatGPTControlTests(int argc, char** argv);
int runChatGPTEndToEndTests(int argc, char** argv);
int runQuotesModeTests(int argc, char** argv);
}  // namespace tarnel::testing

// One suite a line, so that suites added side by side merge cleanly.
const tarnel::testing::TestSuite suites[] = {
    TARNEL_TEST_SUITE(PanelTests),
    TARNEL_TEST_SUITE(PanelPieceTests),
    TARNEL_TEST_SUITE(PlanwrightSessionTests),
    TARNEL_TEST_SUITE(PlanwrightSessionCallTests),
    TARNEL_TEST_SUITE(PlanwrightSessionServiceTests),
    TARNEL_TEST_SUITE(DesktopSignInTests),
    TARNEL_TEST_SUITE(PaymentLinkTests),
    TARNEL_TEST_SUITE(QuitTests),
    TARNEL_TEST_SUITE(RelaunchGuardTests),
    TARNEL_TEST_SUITE(TrayMenuTests),
    TARNEL_TEST_SUITE(UpdateModelTests),
    TARNEL_TEST_SUITE(InstanceChannelTests),
    TARNEL_TEST_SUITE(ThemeGalleryTests),
    TARNEL_TEST_SUITE(ThemeToolkitTests),
    TARNEL_TEST_SUITE(QuoteModelTests),
    TARNEL_TEST_SUITE(QuoteZohoTests),
    TARNEL_TEST_SUITE(AppModelStateTests),
    TARNEL_TEST_SUITE(ItemReadGateTests),
    TARNEL_TEST_SUITE(ItemReadRecordsTests),
    TARNEL_TEST_SUITE(AppModelSyncTests),
    TARNEL_TEST_SUITE(AppModelQuoteStockTests),
    TARNEL_TEST_SUITE(QuotePictureImportTests),
    TARNEL_TEST_SUITE(QuotePictureRendererTests),
    TARNEL_TEST_SUITE(SearchViewTests),
    TARNEL_TEST_SUITE(PhotoLibraryTests),
    TARNEL_TEST_SUITE(QuotePictureModelTests),
    TARNEL_TEST_SUITE(QuotePictureViewTests),
    TARNEL_TEST_SUITE(ListPictureFileTests),
    TARNEL_TEST_SUITE(CabinetListSheetTests),
    TARNEL_TEST_SUITE(QuotePaneTests),
    TARNEL_TEST_SUITE(CabinetListReadingTests),
    TARNEL_TEST_SUITE(CabinetListViewTests),
    TARNEL_TEST_SUITE(QuoteChargesViewTests),
    TARNEL_TEST_SUITE(QuoteLinesViewTests),
    TARNEL_TEST_SUITE(QuoteCustomerViewTests),
    TARNEL_TEST_SUITE(ReplaceLinesTests),
    TARNEL_TEST_SUITE(SettingsSectionsTests),
    TARNEL_TEST_SUITE(QuickLookTests),
    TARNEL_TEST_SUITE(DraftSessionTests),
    TARNEL_TEST_SUITE(DraftApplyTests),
    TARNEL_TEST_SUITE(DescribeSheetTests),
    TARNEL_TEST_SUITE(CustomerDirectoryTests),
    TARNEL_TEST_SUITE(CustomerMessageTests),
    TARNEL_TEST_SUITE(PaymentLinkMessageTests),
    TARNEL_TEST_SUITE(DocumentDirectoryTests),
    TARNEL_TEST_SUITE(DocumentSectionsTests),
    TARNEL_TEST_SUITE(DocumentPDFSheetTests),
    TARNEL_TEST_SUITE(CustomerEditTests),
    TARNEL_TEST_SUITE(CustomerPanelKeyTests),
    TARNEL_TEST_SUITE(SettingsWindowTests),
    TARNEL_TEST_SUITE(DictationTests),
    TARNEL_TEST_SUITE(QuoteDealModelTests),
    TARNEL_TEST_SUITE(RecordEditModelTests),
    TARNEL_TEST_SUITE(RecordLineEditorTests),
    TARNEL_TEST_SUITE(RecordEditLoopbackTests),
    TARNEL_TEST_SUITE(RecordSheetTests),
    TARNEL_TEST_SUITE(QuoteHandOffModelTests),
    TARNEL_TEST_SUITE(QuoteImportSheetTests),
    TARNEL_TEST_SUITE(IncomingLinkTests),
    TARNEL_TEST_SUITE(ChatGPTControlTests),
    TARNEL_TEST_SUITE(ChatGPTEndToEndTests),
    TARNEL_TEST_SUITE(QuotesModeTests),
};

int main(int argc, char** argv)
{
    if (tarnel::testing::listSuitesIfAsked(argc, argv, suites)) return 0;
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return tarnel::testing::runSuites(argc, argv, suites);
}
