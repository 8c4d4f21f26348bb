import QtQuick

// A scrolling area inside a scrolled one (a field of a scrolled form). It cuts its content to its
// bounds only while the content is larger, and then by drawing through a layer, never by a clip:
// Qt Quick's software renderer, which draws on machines without a graphics card, cuts an item it
// redraws by its nearest clip alone, so a clip inside a scrolled form lets the form's hidden fields
// draw over what lies outside the form.
Flickable {
    readonly property bool overflows: contentHeight > height + 0.5 || contentWidth > width + 0.5

    clip: false
    layer.enabled: overflows
    boundsBehavior: Flickable.StopAtBounds
}
