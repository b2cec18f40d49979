// The tool dialogs' guard between a slider and its edit: while a dialog
// writes into its own edits it holds the coupling off, so the change
// notifications its writing causes are not taken as the user's input.
#pragma once

class EditCoupling {
public:
    bool TakesEdits() const { return m_on; }

    // Off for the scope's life, then on again.
    class Quiet {
    public:
        explicit Quiet(EditCoupling& coupling) : m_coupling(coupling) { m_coupling.m_on = false; }
        ~Quiet() { m_coupling.m_on = true; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        EditCoupling& m_coupling;
    };

private:
    bool m_on = true;
};
