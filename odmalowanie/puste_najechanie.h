#pragma once
// The style asks for hover events on some controls (check boxes, radio buttons, sliders, push
// buttons), and Qt repaints such a control each time the pointer enters or leaves it, or moves
// over a slider's handle, so that the style can show it hovered. Where the style draws a control
// the same hovered or not, those repaints show nothing new, yet each one costs a paint and a
// round trip to the server while the pointer crosses the window.
class QWidget;

// Polishes `okno` and its controls and, for each control whose look does not change under the
// pointer, turns its hover events off. Controls that do look different keep them.
void pomin_puste_najechania(QWidget* okno);

// Whether the control, as its style draws it now, looks any different under the pointer.
bool wyglada_inaczej_pod_wskaznikiem(QWidget* w);
