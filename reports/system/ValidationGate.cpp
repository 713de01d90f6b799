/*
 * Turns validation runs into yes-or-no answers for the caller. The addressable check leaves
 * finding and recording to TValidateProject and looks just at its count, while the conventional
 * check gathers texts and writes the document itself. The write gate builds on the addressable
 * check, so its question or refusal comes after the report has been shown.
 */
#include "reports/system/ValidationGate.h"

#include "core/ADXPropDecl.h"
#include "core/PropADXPanel.h"
#include "core/UserDialogs.h"
#include "panels/ADXPanel.h"
#include "core/ADXFiles.h"
#include "core/PropPanel.h"
#include "panels/ConvDialerObjects.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/ConvPanelObject.h"
#include "reports/system/ValidateProject.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/XmlDocument.h"

#include <QStringList>

namespace zel {

bool ValidateADXPanel(TADXPanel* panel, TADXPanel* actualPanel)
{
    if (!panel)
        return false;
    int findings = 0;
    {
        // The inner block ends the validator's life before the report opens, and just the count
        // leaves it. SetADXPanel has to come before Validate because it binds and empties the
        // document the findings go into.
        TValidateProject validator;
        validator.SetADXPanel(panel);
        validator.SetADXActualPanel(actualPanel);
        validator.Validate();
        findings = validator.ErrorCount();
    }
    if (findings == 0)
        return true;
    panel->ShowProjectValidationReport();
    return false;
}

bool ValidateConvPanel(TPanelBase* panel)
{
    // The cast gives null for no panel as well as for another panel type, so the one test of
    // settings covers both before conv is dereferenced.
    auto* conv = dynamic_cast<TConvFamilyPanel*>(panel);
    TPropPanel* settings = conv ? ConvPanelObject(*conv) : nullptr;
    if (!settings)
        return false;
    QStringList findings;
    // An empty text means no fault; adding it would make the list non-empty and fail the panel.
    if (const QString fault = settings->AccessCodeFault(); !fault.isEmpty())
        findings << fault;
    findings << ConvDialerPhoneFaults(*conv);
    // The file holds the findings of the last run only: this run's replace them.
    const QString fileName = TADXFiles::Instance().GetADXProjectValidationFileName(panel->GetPanelName());
    // Starts from the template text, not the file on disk. Saving even without findings clears an
    // earlier run's records.
    const std::shared_ptr<TXMLDocument> document = TXMLDocument::LoadFromData(GetProjectValidationTemplate().toLatin1(), fileName);
    IXMLProjectValidationType records = TXMLNode(document, document->DocumentElement()).As<IXMLProjectValidationType>();
    for (const QString& finding : findings) {
        validationdoc::IXMLRecordType record = records.Add();
        record.Set_ErrorType(int(TValidationRule::StoredValueNotTaken));
        record.Set_Description(finding);
    }
    document->Save(fileName);
    if (findings.isEmpty())
        return true;
    panel->ShowProjectValidationReport();
    return false;
}

bool ConfirmWriteAfterValidation(TADXPanel* panel, TADXPanel* actualPanel, IUserDialogs& dialogs)
{
    // ValidateADXPanel answers false for no panel too, so leaving here keeps a null pointer from
    // reaching PropPanel() below.
    if (!panel)
        return false;
    if (ValidateADXPanel(panel, actualPanel))
        return true;
    if (panel->PropPanel()->Marketplace() != TCountry::Canada) {
        return dialogs.AskYesNo(TDialogKind::Warning, Tr("Input/Output Correlation Warnings found in project.") +
                                                          QStringLiteral("\r\r") +
                                                          Tr("Would you like to continue writing to panel?"));
    }
    dialogs.ShowMessage(TDialogKind::Error, Tr("Input/Output Correlation Errors found in project!") +
                                                QStringLiteral("\r\r") +
                                                Tr("Writing to the Panel is not allowed until these errors are addressed."));
    return false;
}

QString NoFindingsText(TCountry market)
{
    return market == TCountry::Canada ? Tr("No errors found in project") : Tr("No warnings found in project");
}

} // namespace zel
