#pragma once

// A length in the project's pixels that a control shows times a zoom factor.
// The length given is kept with what it was shown as at that zoom: while the
// control still shows that, the project's length is the one given, whatever
// the zoom's rounding made of it; once the control shows another length (the
// user moved, resized or retyped it on the stage), it is that one converted.
class KeptLength {
public:
    // The project's length given, and what the control took to show it.
    void keep(int project, int shownAs, double zoom)
    {
        m_project = project;
        m_shownAs = shownAs;
        m_zoom = zoom;
    }
    // The project's length of what is shown now at the zoom.
    int project(int shownNow, double zoom) const;

private:
    int m_project = 0;
    int m_shownAs = 0;
    // No zoom: nothing given.
    double m_zoom = 0.0;
};
