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
}  // namespace tarnel::testing

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // One runner a line, so that suites added side by side merge cleanly.
    return tarnel::testing::runSuites(argc, argv, {
        tarnel::testing::runPanelTests,
        tarnel::testing::runPanelPieceTests,
        tarnel::testing::runPlanwrightSessionTests,
        tarnel::testing::runPlanwrightSessionCallTests,
        tarnel::testing::runPlanwrightSessionServiceTests,
        tarnel::testing::runDesktopSignInTests,
        tarnel::testing::runPaymentLinkTests,
        tarnel::testing::runQuitTests,
        tarnel::testing::runRelaunchGuardTests,
        tarnel::testing::runTrayMenuTests,
        tarnel::testing::runUpdateModelTests,
        tarnel::testing::runInstanceChannelTests,
        tarnel::testing::runThemeGalleryTests,
        tarnel::testing::runThemeToolkitTests,
        tarnel::testing::runQuoteModelTests,
        tarnel::testing::runQuoteZohoTests,
        tarnel::testing::runAppModelStateTests,
        tarnel::testing::runItemReadGateTests,
        tarnel::testing::runItemReadRecordsTests,
        tarnel::testing::runAppModelSyncTests,
        tarnel::testing::runAppModelQuoteStockTests,
        tarnel::testing::runQuotePictureImportTests,
        tarnel::testing::runQuotePictureRendererTests,
        tarnel::testing::runSearchViewTests,
        tarnel::testing::runPhotoLibraryTests,
        tarnel::testing::runQuotePictureModelTests,
        tarnel::testing::runQuotePictureViewTests,
        tarnel::testing::runListPictureFileTests,
        tarnel::testing::runCabinetListSheetTests,
        tarnel::testing::runQuotePaneTests,
        tarnel::testing::runCabinetListReadingTests,
        tarnel::testing::runCabinetListViewTests,
        tarnel::testing::runQuoteChargesViewTests,
        tarnel::testing::runQuoteLinesViewTests,
        tarnel::testing::runQuoteCustomerViewTests,
        tarnel::testing::runReplaceLinesTests,
        tarnel::testing::runSettingsSectionsTests,
        tarnel::testing::runQuickLookTests,
        tarnel::testing::runDraftSessionTests,
        tarnel::testing::runDraftApplyTests,
        tarnel::testing::runDescribeSheetTests,
        tarnel::testing::runCustomerDirectoryTests,
        tarnel::testing::runCustomerMessageTests,
        tarnel::testing::runPaymentLinkMessageTests,
        tarnel::testing::runDocumentDirectoryTests,
        tarnel::testing::runDocumentSectionsTests,
        tarnel::testing::runDocumentPDFSheetTests,
        tarnel::testing::runCustomerEditTests,
        tarnel::testing::runCustomerPanelKeyTests,
        tarnel::testing::runSettingsWindowTests,
        tarnel::testing::runDictationTests,
        tarnel::testing::runQuoteDealModelTests,
        tarnel::testing::runRecordEditModelTests,
        tarnel::testing::runRecordLineEditorTests,
        tarnel::testing::runRecordEditLoopbackTests,
        tarnel::testing::runRecordSheetTests,
        tarnel::testing::runQuoteHandOffModelTests,
        tarnel::testing::runQuoteImportSheetTests,
        tarnel::testing::runIncomingLinkTests,
        tarnel::testing::runChatGPTControlTests,
        tarnel::testing::runChatGPTEndToEndTests,
    });
}
