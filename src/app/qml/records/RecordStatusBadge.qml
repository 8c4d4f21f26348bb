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
    readonly property color tint: {
        if (["overdue", "void", "declined", "rejected"].includes(lowered))
            return Theme.colors.danger
        if (["paid", "accepted", "invoiced", "closed", "fulfilled"].includes(lowered))
            return Theme.colors.success
        if (["partially_paid", "partially_invoiced", "pending_approval"].includes(lowered))
            return Theme.colors.warning
        if (lowered === "draft")
            return Theme.colors.secondaryText
        return Theme.colors.accent
    }

    // The secondary tone over its own tint reads under 4.5:1 in dark, so a draft's words take the
    // text colour inside the grey capsule.
    readonly property color ink: lowered === "draft" ? Theme.colors.text : tint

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
