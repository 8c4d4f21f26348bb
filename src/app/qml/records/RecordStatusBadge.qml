import QtQuick
import Tarnel

// A record's status as a small capsule in the record editor's header, tinted by what the status
// means: trouble in the danger colour, done in the success colour, half-way in the warning colour.
Item {
    id: root

    // The raw Zoho status and its label as the editor words it.
    property string status
    property string label

    readonly property string lowered: status.trim().toLowerCase()
    // What each status means, by its lower-cased raw value.
    readonly property var tones: ({
        "overdue": "danger", "void": "danger", "declined": "danger", "rejected": "danger",
        "paid": "success", "accepted": "success", "invoiced": "success", "closed": "success", "fulfilled": "success",
        "partially_paid": "warning", "partially_invoiced": "warning", "pending_approval": "warning",
        "draft": "draft"
    })
    readonly property string tone: tones[lowered] || "accent"
    readonly property color tint: tone === "danger" ? Theme.colors.danger
                                  : tone === "success" ? Theme.colors.success
                                  : tone === "warning" ? Theme.colors.warning
                                  : tone === "draft" ? Theme.colors.secondaryText
                                  : Theme.colors.accent

    // The secondary tone over its own tint reads under 4.5:1 in dark, so a draft's words take the
    // text colour inside the grey capsule.
    readonly property color ink: tone === "draft" ? Theme.colors.text : tint

    implicitWidth: text.implicitWidth + 16
    implicitHeight: text.implicitHeight + 4
    Accessible.role: Accessible.StaticText
    Accessible.name: "Status: " + label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.alpha(root.tint, 0.12)
        border.width: 1
        border.color: Theme.alpha(root.tint, 0.24)
    }
    ThemeText {
        id: text
        objectName: "statusBadgeText"
        anchors.centerIn: parent
        size: 11
        weight: "medium"
        color: root.ink
        text: root.label
    }
}
