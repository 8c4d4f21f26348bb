import QtQuick

// A scrolling area inside a scrolled one (a field of a scrolled form). It cuts its content to its
// bounds only while the content is larger, and then by drawing through a layer: Qt Quick's software
// renderer, which draws on machines without a graphics card, cuts an item it redraws by its nearest
// clip alone where the views around have cut it away whole, so a clip inside a scrolled form lets
// the form's hidden fields draw over what lies outside the form. While `inSight` (a box being typed
// in, which the key layer keeps in sight in every view around it) it cuts by a clip instead, which
// the renderer then applies right: a layer draws everything it holds again for each key.
Flickable {
    readonly property bool overflows: contentHeight > height + 0.5 || contentWidth > width + 0.5
    property bool inSight: false

    clip: overflows && inSight
    layer.enabled: overflows && !inSight
    boundsBehavior: Flickable.StopAtBounds
}
