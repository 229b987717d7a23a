#pragma once
// Shows the user that the program is busy for the length of a piece of long
// work (reading a large picture or metafile, rendering a large image). The
// framework marks such work with a BusyScope; the application installs the
// indicator it shows (a wait cursor). With none installed nothing is shown.
class BusyIndicator {
public:
    virtual ~BusyIndicator() = default;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;

    // The indicator of the program, or null to remove it.
    static void Install(BusyIndicator* indicator);
    static BusyIndicator* Installed();
};

// The installed indicator, busy while the scope lives.
class BusyScope {
public:
    BusyScope() : m_indicator(BusyIndicator::Installed())
    {
        if (m_indicator)
            m_indicator->BeginBusy();
    }
    ~BusyScope()
    {
        if (m_indicator)
            m_indicator->EndBusy();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BusyIndicator* m_indicator;
};
